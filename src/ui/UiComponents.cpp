/*
 * Fills the engine's component registry with the interface classes and hooks up their buttons in
 * one straight pass. Each class goes in under a text that matches its class name, the kind of name
 * UIManager opens panels by. The components come first, then the calls of the classes that have
 * some, and the handler last. Nothing is kept here: the registry and the called classes hold the
 * results.
 */
#include "ui/UiComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/ActionUIBase.h"
#include "ui/BtnScaleAni.h"
#include "ui/DesktopHost.h"
#include "ui/EventPenetrate.h"
#include "ui/GameContinuePanel.h"
#include "ui/GameLosePanel.h"
#include "ui/GameMainPanel.h"
#include "ui/GamePausePanel.h"
#include "ui/GameWinPanel.h"
#include "ui/GuideAim.h"
#include "ui/GuideManager.h"
#include "ui/LanguageManager.h"
#include "ui/LoadUIPanel.h"
#include "ui/LocalizedText.h"
#include "ui/PreLevelPanel.h"
#include "ui/RectGuidance.h"
#include "ui/SDKMgr.h"
#include "ui/SettingPanel.h"
#include "ui/SoundManager.h"
#include "ui/TextVerticalGradientTwoColor.h"
#include "ui/TitlePanel.h"
#include "ui/TrackThumbnail.h"
#include "ui/UIAutoRotate.h"
#include "ui/UICalls.h"
#include "ui/UIFrameImage.h"
#include "ui/UIManager.h"
#include "ui/WebCtrl.h"

void RegisterUiComponents() {
    using mc::ComponentRegistry;
    // The text is written by hand beside the type, so renaming a class means changing both, or a
    // lookup by the new class name finds no entry.
    ComponentRegistry::Register<UIManager>("UIManager");
    ComponentRegistry::Register<SoundManager>("SoundManager");
    ComponentRegistry::Register<LanguageManager>("LanguageManager");
    ComponentRegistry::Register<SDKMgr>("SDKMgr");
    ComponentRegistry::Register<WebCtrl>("WebCtrl");
    ComponentRegistry::Register<DesktopHost>("DesktopHost");
    ComponentRegistry::Register<TitlePanel>("TitlePanel");
    ComponentRegistry::Register<LoadUIPanel>("LoadUIPanel");
    ComponentRegistry::Register<LocalizedText>("LocalizedText");
    ComponentRegistry::Register<BtnScaleAni>("BtnScaleAni");
    ComponentRegistry::Register<UIAutoRotate>("UIAutoRotate");
    ComponentRegistry::Register<UIFrameImage>("UIFrameImage");
    ComponentRegistry::Register<TrackThumbnail>("TrackThumbnail");
    ComponentRegistry::Register<TextVerticalGradientTwoColor>("TextVerticalGradientTwoColor");
    ComponentRegistry::Register<GameMainPanel>("GameMainPanel");
    ComponentRegistry::Register<PreLevelPanel>("PreLevelPanel");
    ComponentRegistry::Register<GameWinPanel>("GameWinPanel");
    ComponentRegistry::Register<GameContinuePanel>("GameContinuePanel");
    ComponentRegistry::Register<GameLosePanel>("GameLosePanel");
    ComponentRegistry::Register<GamePausePanel>("GamePausePanel");
    ComponentRegistry::Register<SettingPanel>("SettingPanel");
    ComponentRegistry::Register<GuideManager>("GuideManager");
    ComponentRegistry::Register<GuideAim>("GuideAim");
    ComponentRegistry::Register<RectGuidance>("RectGuidance");
    ComponentRegistry::Register<EventPenetrate>("EventPenetrate");

    // Having a component entry does not imply having calls: LoadUIPanel is registered above but
    // takes no part in this run. A new panel whose buttons make calls needs a line in both runs.
    TitlePanel::RegisterCalls();
    GameMainPanel::RegisterCalls();
    PreLevelPanel::RegisterCalls();
    GameWinPanel::RegisterCalls();
    GameContinuePanel::RegisterCalls();
    GameLosePanel::RegisterCalls();
    GamePausePanel::RegisterCalls();
    SettingPanel::RegisterCalls();
    GuideManager::RegisterCalls();
    UICalls::Install();
}
