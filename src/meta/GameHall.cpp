#include "meta/GameHall.h"

#include "meta/GameHallPanel.h"
#include "ui/UIManager.h"

void GameHall::Awake() { UIManager::Instance()->OpenUI(GameHallPanel::ClassName()); }
