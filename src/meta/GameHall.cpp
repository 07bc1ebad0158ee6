/*
 * Clears the root's two heart counters of the last level, then opens the hall panel, at once if
 * the save record is ready, else from a routine that waits for it.
 */
#include "meta/GameHall.h"

#include "frame/GameRoot.h"
#include "meta/GameHallPanel.h"
#include "ui/UIManager.h"

void GameHall::Awake() {
    GameRoot* root = GameRoot::Instance();
    root->levelHeartsTaken = 0;
    root->levelRefillSecondsAdded = 0;
    if (root->dataReady) {
        UIManager::Instance()->OpenUI(GameHallPanel::ClassName());
        return;
    }
    StartRoutine(Cor_OpenWhenReady());
}

mc::Routine GameHall::Cor_OpenWhenReady() {
    co_await mc::WaitUntil([] {
        GameRoot* r = GameRoot::Existing();
        return !r || r->dataReady;
    });
    UIManager::Instance()->OpenUI(GameHallPanel::ClassName());
}
