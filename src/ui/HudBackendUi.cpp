/*
 * Carries the level's HUD calls over to the panels, the sound manager and the guide through one
 * backend object that HudCalls holds by pointer. Calls that change the HUD fetch it through Hud()
 * and do nothing when that gives null. Reading the score takes another path, which looks only for
 * a panel that exists.
 */
#include "ui/HudBackendUi.h"

#include "path/HudCalls.h"
#include "ui/GameContinuePanel.h"
#include "ui/GameLosePanel.h"
#include "ui/GameMainPanel.h"
#include "ui/GuideManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace {

// The HUD of the level: the open panel, else one made hidden (the level asks before the HUD shows).
GameMainPanel* Hud() {
    return UIManager::Instance()->GetUI<GameMainPanel>();
}

class UiBackend : public HudCalls::Backend {
public:
    void SetCurrentScore(float value, mc::Vec3 startPos) override {
        if (GameMainPanel* p = Hud()) p->SetCurrentScore(value, startPos);
    }
    bool CurrentScore(float& out) override {
        // Asking for the score must not bring a panel into being, so this does not go through
        // Hud(). Without a panel, out keeps its old value and false tells the caller so.
        GameMainPanel* p = UIManager::Instance()->UIisExist<GameMainPanel>();
        if (!p) return false;
        out = p->CurrentScore();
        return true;
    }
    void AddCurrentScore(float value) override {
        if (GameMainPanel* p = Hud()) p->AddCurrentScore(value);
    }
    void GetQingting(mc::Vec3 targetPos) override {
        if (GameMainPanel* p = Hud()) p->GetQingting(targetPos);
    }
    void PlayBuffAnim(BallBuff buff) override {
        if (GameMainPanel* p = Hud()) p->PlayBuffAnim(buff);
    }
    void StopTimeStamp() override {
        if (GameMainPanel* p = Hud()) p->StopTimeStamp();
    }
    void HideUI() override {
        if (GameMainPanel* p = Hud()) p->HideUI();
    }
    void Win(float delaytime) override {
        if (GameMainPanel* p = Hud()) p->Win(delaytime);
    }
    void SetProgressFull() override {
        if (GameMainPanel* p = Hud()) p->SetProgressFull();
    }
    void OpenGameMainPanel() override { UIManager::Instance()->OpenUI<GameMainPanel>(); }
    void OpenContinuePanel() override { UIManager::Instance()->OpenUI<GameContinuePanel>(); }
    void ShowLosePanel(int level) override {
        if (GameLosePanel* p = UIManager::Instance()->OpenUI<GameLosePanel>()) p->Show(level);
    }
    void PlayVoice(const std::string& clip) override { SoundManager::Instance()->PlayVoice(clip); }
    void PlayBgm(const std::string& clip) override { SoundManager::Instance()->PlayBgm(clip); }
    void TriggerGuide() override { GuideManager::Instance()->TriggerGuide(); }
};

// It has no state of its own and lives until the program ends, so the pointer given to HudCalls
// stays valid between Install and Uninstall.
UiBackend backend;

}  // namespace

void HudBackendUi::Install() {
    HudCalls::SetBackend(&backend);
}

void HudBackendUi::Uninstall() {
    // Only this backend is taken out; if another has been set since, it stays in place.
    if (HudCalls::GetBackend() == &backend) HudCalls::SetBackend(nullptr);
}
