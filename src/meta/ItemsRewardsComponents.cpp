/*
 * Makes the item, pet, quest and reward screens known by name, in two passes. The first ties each
 * component class to its name in the engine's registry; the second lets the panels publish the
 * methods that are called by text, such as the hall's "RewardPanel.ShowDailyReward(...)". A new
 * panel with such methods needs a line in both.
 */
#include "meta/ItemsRewardsComponents.h"

#include "engine/ComponentRegistry.h"
#include "meta/BagItem.h"
#include "meta/BeginerPanel.h"
#include "meta/CommonItem.h"
#include "meta/DailyRewardPanel.h"
#include "meta/GameBagPanel.h"
#include "meta/ListLayout.h"
#include "meta/PetMainPanel.h"
#include "meta/PetPanel.h"
#include "meta/PropsPanel.h"
#include "meta/QuestPanel.h"
#include "meta/RewardItem.h"
#include "meta/RewardPanel.h"
#include "meta/StarRewardPanel.h"
#include "meta/UnLockPanel.h"
#include "meta/WheelPanel.h"

void RegisterItemsRewardsComponents() {
    using mc::ComponentRegistry;
    // The strings are look-up keys: renaming one here breaks whatever still uses the old name.
    ComponentRegistry::Register<ListLayout>("ListLayout");
    ComponentRegistry::Register<QuestPanel>("QuestPanel");
    ComponentRegistry::Register<RewardPanel>("RewardPanel");
    ComponentRegistry::Register<RewardItem>("RewardItem");
    ComponentRegistry::Register<DailyRewardPanel>("DailyRewardPanel");
    ComponentRegistry::Register<BeginerPanel>("BeginerPanel");
    ComponentRegistry::Register<StarRewardPanel>("StarRewardPanel");
    ComponentRegistry::Register<UnLockPanel>("UnLockPanel");
    ComponentRegistry::Register<WheelPanel>("WheelPanel");
    ComponentRegistry::Register<GameBagPanel>("GameBagPanel");
    ComponentRegistry::Register<BagItem>("BagItem");
    ComponentRegistry::Register<CommonItem>("CommonItem");
    ComponentRegistry::Register<PropsPanel>("PropsPanel");
    ComponentRegistry::Register<PetMainPanel>("PetMainPanel");
    ComponentRegistry::Register<PetPanel>("PetPanel");

    // ListLayout, RewardItem and CommonItem have no line here, as this function registers them as
    // components without text calls.
    QuestPanel::RegisterCalls();
    RewardPanel::RegisterCalls();
    DailyRewardPanel::RegisterCalls();
    BeginerPanel::RegisterCalls();
    StarRewardPanel::RegisterCalls();
    UnLockPanel::RegisterCalls();
    WheelPanel::RegisterCalls();
    GameBagPanel::RegisterCalls();
    BagItem::RegisterCalls();
    PropsPanel::RegisterCalls();
    PetMainPanel::RegisterCalls();
    PetPanel::RegisterCalls();
}
