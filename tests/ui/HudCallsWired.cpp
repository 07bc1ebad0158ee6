// The level's calls into the screens, wired to the real screens. This is what src/path/HudCalls.cpp
// becomes when the level and the interface are put together; the ui tests link it in place of the
// recording-only version in the level library (an object of the test executable wins over the same
// object in a static library), so they run the real "Game" scene with the real HUD.
#include "path/HudCalls.h"

#include "engine/Node.h"
#include "engine/Templates.h"
#include "ui/GameContinuePanel.h"
#include "ui/GameLosePanel.h"
#include "ui/GameMainPanel.h"
#include "ui/GuideManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace {
HudCalls::Journal journal;
GameMainPanel* Hud() { return UIManager::Instance()->UIisExist<GameMainPanel>(); }
}  // namespace

HudCalls::Journal& HudCalls::Log() { return journal; }
void HudCalls::Reset() { journal = Journal{}; }

void HudCalls::SetCurrentScore(float value, mc::Vec3 startPos) {
    journal.score += value;
    journal.scorePops.push_back(value);
    if (GameMainPanel* h = Hud()) h->SetCurrentScore(value, startPos);
}
float HudCalls::CurrentScore() {
    GameMainPanel* h = Hud();
    return h ? h->CurrentScore() : journal.score;
}
void HudCalls::AddCurrentScore(float value) {
    journal.score += value;
    if (GameMainPanel* h = Hud()) h->AddCurrentScore(value);
}
void HudCalls::GetQingting(mc::Vec3 targetPos) {
    ++journal.qingting;
    if (GameMainPanel* h = Hud()) h->GetQingting(targetPos);
}
void HudCalls::PlayBuffAnim(BallBuff buff) {
    journal.buffs.push_back(buff);
    if (GameMainPanel* h = Hud()) h->PlayBuffAnim(buff);
}
void HudCalls::StopTimeStamp() {
    ++journal.timeStops;
    if (GameMainPanel* h = Hud()) h->StopTimeStamp();
}
void HudCalls::HideUI() {
    if (GameMainPanel* h = Hud()) h->HideUI();
}
void HudCalls::Win(float delaytime) {
    ++journal.wins;
    journal.winDelay = delaytime;
    if (GameMainPanel* h = Hud()) h->Win(delaytime);
}
void HudCalls::SetProgressFull() {
    if (GameMainPanel* h = Hud()) h->SetProgressFull();
}
void HudCalls::OpenGameMainPanel() { UIManager::Instance()->OpenUI<GameMainPanel>(); }
void HudCalls::OpenContinuePanel() {
    ++journal.continueOffers;
    UIManager::Instance()->OpenUI<GameContinuePanel>();
}
void HudCalls::ShowLosePanel(int level) {
    ++journal.loseShown;
    journal.loseLevel = level;
    if (GameLosePanel* p = UIManager::Instance()->OpenUI<GameLosePanel>()) p->Show(level);
}
void HudCalls::PlayVoice(const std::string& clip) {
    journal.voices.push_back(clip);
    SoundManager::Instance()->PlayVoice(clip);
}
void HudCalls::PlayBgm(const std::string& clip) { SoundManager::Instance()->PlayBgm(clip); }
void HudCalls::TriggerGuide() {
    GuideManager* g = GuideManager::Existing();
    // A level scene without the guide's objects takes them from their template.
    if (!g)
        if (mc::Node* n = mc::Templates::Instantiate("GuidePanel")) {
            n->name = "GuidePanel";
            g = n->GetComponent<GuideManager>();
        }
    if (g) g->TriggerGuide();
}
