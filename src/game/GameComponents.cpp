#include "game/GameComponents.h"

#include "editor/EditorGizmos.h"
#include "editor/PathEditor.h"
#include "editor/PlayTestWatch.h"
#include "engine/ComponentRegistry.h"
#include "frame/CoroutineMgr.h"
#include "frame/GameRoot.h"
#include "ui/FBMgr.h"
#include "ui/ResourceManager.h"
#if MC_HAVE_GAME_LEVEL_HUD
#include "path/HudBackendUi.h"
#endif
#if MC_HAVE_GAME_UI
#include "ui/DesktopControls.h"
#include "ui/DesktopHost.h"
#include "ui/ScreenTip.h"
#include "ui/UICalls.h"
#include "ui/UiComponents.h"
#endif
#if MC_HAVE_GAME_LEVEL
#include "balls/LevelComponents.h"
#endif
#if MC_HAVE_GAME_META
#include "meta/CatPanel.h"
#include "meta/MetaComponents.h"
#include "ui/MetaCalls.h"
#include "ui/UIManager.h"
#endif
#if MC_HAVE_GAME_ITEMS_REWARDS
#include "meta/ItemsRewardsComponents.h"
#include "meta/PropsPanel.h"
#endif

void RegisterGameComponents() {
    using mc::ComponentRegistry;
    ComponentRegistry::Register<GameRoot>("GameRoot");
    ComponentRegistry::Register<CoroutineMgr>("CoroutineMgr");
    ComponentRegistry::Register<ResourceManager>("ResourceManager");
    ComponentRegistry::Register<FBMgr>("FBMgr");
    ComponentRegistry::Register<PathEditor>("PathEditor");
    ComponentRegistry::Register<EditorGizmos>("EditorGizmos");
    ComponentRegistry::Register<PlayTestWatch>("PlayTestWatch");
#if MC_HAVE_GAME_UI
    RegisterUiComponents();
    UICalls::Install();
#endif
#if MC_HAVE_GAME_LEVEL
    LevelComponents::Register();
#endif
#if MC_HAVE_GAME_META
    RegisterMetaComponents();
    // The level screens hand the hall's panels their values through these.
    MetaCalls::openCatPanel = [](int coins) {
        if (auto* p = UIManager::Instance()->OpenUI<CatPanel>()) p->Init(coins);
    };
#endif
#if MC_HAVE_GAME_ITEMS_REWARDS
    RegisterItemsRewardsComponents();
    MetaCalls::openPropsPanel = [](int page) {
        if (auto* p = UIManager::Instance()->OpenUI<PropsPanel>()) p->OpenPanel(page);
    };
#endif
}

void InstallGameServices(bool adFail, bool noAd) {
#if MC_HAVE_GAME_LEVEL_HUD
    HudBackendUi::Install();  // the level's HUD, screen and sound calls reach the real panels
#endif
#if MC_HAVE_GAME_UI
    DesktopHost::Install(adFail, noAd);
    DesktopControls::Install();
    ScreenTip::Install();  // failed saves and broken levels are shown to the player
#else
    (void)adFail;
    (void)noAd;
#endif
}
