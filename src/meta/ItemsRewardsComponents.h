#pragma once
// Registers the meta-game panels of pets, bag and props, quests and rewards (and their list entries)
// with the engine's registry, and the methods their templates and other panels call by text. Call
// after RegisterUiComponents().
void RegisterItemsRewardsComponents();
