/*
 * Wires the hall and its side panels into the engine at start-up. Component classes are registered
 * by name first, then the panels' text-callable methods, and last the two static hooks through
 * which the game root and the advert bridge reach the hall. The hooks let those lower layers
 * notify the hall without knowing its class.
 */
#include "meta/MetaComponents.h"

#include "engine/ComponentRegistry.h"
#include "frame/GameRoot.h"
#include "meta/BagPanel.h"
#include "meta/BankPanel.h"
#include "meta/BuyLifePanel.h"
#include "meta/CatPanel.h"
#include "meta/ChapterItem.h"
#include "meta/ChapterPanel.h"
#include "meta/GameHall.h"
#include "meta/GameHallPanel.h"
#include "meta/GetCoinPanel.h"
#include "meta/MainPanel.h"
#include "meta/ScrollViewNevigation.h"
#include "ui/SDKMgr.h"
#include "ui/UIManager.h"

void RegisterMetaComponents() {
    using mc::ComponentRegistry;
    ComponentRegistry::Register<GameHall>("GameHall");
    ComponentRegistry::Register<GameHallPanel>("GameHallPanel");
    ComponentRegistry::Register<ChapterPanel>("ChapterPanel");
    ComponentRegistry::Register<ChapterItem>("ChapterItem");
    ComponentRegistry::Register<ScrollViewNevigation>("ScrollViewNevigation");
    ComponentRegistry::Register<MainPanel>("MainPanel");
    ComponentRegistry::Register<BagPanel>("BagPanel");
    ComponentRegistry::Register<BuyLifePanel>("BuyLifePanel");
    ComponentRegistry::Register<GetCoinPanel>("GetCoinPanel");
    ComponentRegistry::Register<BankPanel>("BankPanel");
    ComponentRegistry::Register<CatPanel>("CatPanel");

    // GameHall, ChapterItem and ScrollViewNevigation are registered above as components only and
    // publish no calls here.
    GameHallPanel::RegisterCalls();
    ChapterPanel::RegisterCalls();
    MainPanel::RegisterCalls();
    BagPanel::RegisterCalls();
    BuyLifePanel::RegisterCalls();
    GetCoinPanel::RegisterCalls();
    BankPanel::RegisterCalls();
    CatPanel::RegisterCalls();

    // Coins granted anywhere show at once on the hall's counter, when there is a hall.
    GameRoot::onCoinsChanged = [] {
        // The hall is looked up on every notice instead of being captured, so the hook outlives
        // any single hall and does nothing while there is none.
        if (auto* hall = UIManager::Instance()->UIisExist<GameHallPanel>()) hall->Fresh();
    };
    // A failed advert in the hall says so on the hall's tip line.
    SDKMgr::showAdFailedInHall = [] {
        if (auto* hall = UIManager::Instance()->GetUI<GameHallPanel>()) hall->Showad();
    };
}
