/*
 * Shows the player's switches and flips them on a press. Each toggle plays the click, changes the
 * stored value and then calls ShowLines, which redraws all four marks from the stored state, so
 * the panel keeps no copy of its own. Sound and music go through SoundManager into the save
 * record; the other two live in GameSettings and are saved on the spot.
 */
#include "ui/SettingPanel.h"

#include "engine/Device.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "frame/CommonExtension.h"
#include "frame/GameRoot.h"
#include "frame/GameSettings.h"
#include "ui/LanguageManager.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"

// Binds each name to its method; the names are strings, so renaming a method does not rename its
// call.
void SettingPanel::RegisterCalls() {
    UICalls::Register<SettingPanel>("Btn_Sound", &SettingPanel::Btn_Sound);
    UICalls::Register<SettingPanel>("Btn_Music", &SettingPanel::Btn_Music);
    UICalls::Register<SettingPanel>("Btn_ColorBlind", &SettingPanel::Btn_ColorBlind);
    UICalls::Register<SettingPanel>("Btn_AimGuide", &SettingPanel::Btn_AimGuide);
    UICalls::Register<SettingPanel>("Btn_ExitGame", &SettingPanel::Btn_ExitGame);
    UICalls::Register<SettingPanel>("close", &SettingPanel::close);
}

void SettingPanel::ShowLines() {
    const ::LocalData& d = GameRoot::Instance()->LocalData();
    // The marks work in opposite senses: a Line appears when its switch is off, a Check when its
    // option is on.
    CommonExtension::SetActive(CommonExtension::FindAll(node(), "BtnSound/Line"), !d.VoiceOpen);
    CommonExtension::SetActive(CommonExtension::FindAll(node(), "BtnMusic/Line"), !d.musicOpen);
    GameSettings& s = GameSettings::Instance();
    s.EnsureLoaded();
    CommonExtension::SetActive(CommonExtension::FindAll(node(), "BtnColorBlind/Box/Check"), s.colorBlind);
    CommonExtension::SetActive(CommonExtension::FindAll(node(), "BtnAimGuide/Box/Check"), s.aimGuide);
}

void SettingPanel::OnEnter() {
    ActionUIBase::OnEnter();
    if (mc::Node* n = CommonExtension::FindAll(node(), "settomgs"))
        if (auto* t = n->GetComponent<mc::Text>()) t->SetText(LanguageManager::Instance()->GetString("设置"));
    ShowLines();
}

// The click comes before the flip and so uses the old volume: it is heard when turning effects off
// and silent when turning them on.
void SettingPanel::Btn_Sound() {
    SoundManager::Instance()->PlayVoice(SoundType::button);
    SoundManager::Instance()->SetSoundOpen(true);
    ShowLines();
}

void SettingPanel::Btn_Music() {
    SoundManager::Instance()->PlayVoice(SoundType::button);
    // Despite the argument, true does not mean "on": it asks for the stored switch to be flipped.
    SoundManager::Instance()->SetBgmOpen(true);
    ShowLines();
}

void SettingPanel::Btn_ColorBlind() {
    SoundManager::Instance()->PlayVoice(SoundType::button);
    GameSettings& s = GameSettings::Instance();
    // Loading first makes the flip start from the stored value and not from a default.
    s.EnsureLoaded();
    s.colorBlind = !s.colorBlind;
    s.Save();
    ShowLines();
}

void SettingPanel::Btn_AimGuide() {
    SoundManager::Instance()->PlayVoice(SoundType::button);
    GameSettings& s = GameSettings::Instance();
    s.EnsureLoaded();
    s.aimGuide = !s.aimGuide;
    s.Save();
    ShowLines();
}

void SettingPanel::Btn_ExitGame() {
    mc::Device::Quit();
}

// The click's player hangs under SoundManager's node, not under this panel, so closing does not
// cut it off.
void SettingPanel::close() {
    SoundManager::Instance()->PlayVoice(SoundType::button);
    Close();
}
