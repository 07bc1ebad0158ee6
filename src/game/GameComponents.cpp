/*
 * Fills the engine's registry with name-to-type pairs, then connects calls made by the level and
 * its screens to the panels and desktop services that answer them. RegisterGameComponents covers
 * types, button calls and two panel openers; InstallGameServices covers the HUD, host, controls
 * and tips.
 */
#include "game/GameComponents.h"

#include "balls/LevelComponents.h"
#include "editor/EditorGizmos.h"
#include "editor/PathEditor.h"
#include "editor/PlayTestWatch.h"
#include "engine/ComponentRegistry.h"
#include "frame/CoroutineMgr.h"
#include "frame/FBMgr.h"
#include "frame/GameRoot.h"
#include "frame/ResourceManager.h"
#include "meta/CatPanel.h"
#include "meta/ItemsRewardsComponents.h"
#include "meta/MetaComponents.h"
#include "meta/PropsPanel.h"
#include "ui/DesktopControls.h"
#include "ui/DesktopHost.h"
#include "ui/HudBackendUi.h"
#include "ui/MetaCalls.h"
#include "ui/ScreenTip.h"
#include "ui/UICalls.h"
#include "ui/UIManager.h"
#include "ui/UiComponents.h"

void RegisterGameComponents() {
    using mc::ComponentRegistry;
    // The string is the key templates and scenes use, so changing one means changing the data that
    // names it.
    ComponentRegistry::Register<GameRoot>("GameRoot");
    ComponentRegistry::Register<CoroutineMgr>("CoroutineMgr");
    ComponentRegistry::Register<ResourceManager>("ResourceManager");
    ComponentRegistry::Register<FBMgr>("FBMgr");
    ComponentRegistry::Register<PathEditor>("PathEditor");
    ComponentRegistry::Register<EditorGizmos>("EditorGizmos");
    ComponentRegistry::Register<PlayTestWatch>("PlayTestWatch");
    RegisterUiComponents();
    UICalls::Install();
    LevelComponents::Register();
    RegisterMetaComponents();
    // The level screens hand the hall's panels their values through these.
    MetaCalls::openCatPanel = [](int coins) {
        // OpenUI may give null; the coins are then dropped without a message.
        if (auto* p = UIManager::Instance()->OpenUI<CatPanel>()) p->Init(coins);
    };
    RegisterItemsRewardsComponents();
    MetaCalls::openPropsPanel = [](int page) {
        // The page goes to OpenPanel only after the panel is open.
        if (auto* p = UIManager::Instance()->OpenUI<PropsPanel>()) p->OpenPanel(page);
    };
}

void InstallGameServices(bool adFail, bool noAd) {
    HudBackendUi::Install();  // the level's HUD, screen and sound calls reach the real panels
    // Both flags pass through unchanged.
    DesktopHost::Install(adFail, noAd);
    DesktopControls::Install();
    ScreenTip::Install();  // failed saves and broken levels are shown to the player
}
