/*
 * Opens the bag panel by name and forwards closing to UIBase, with both callable by text.
 */
#include "meta/MainPanel.h"

#include "ui/UIManager.h"

void MainPanel::RegisterCalls() {
    UICalls::Register<MainPanel>("Close", &MainPanel::Close);
    UICalls::Register<MainPanel>("OpenBag", &MainPanel::OpenBag);
}

void MainPanel::Close() {
    UIBase::Close();
}

void MainPanel::OpenBag() {
    UIManager::Instance()->OpenUI("BagPanel");
}
