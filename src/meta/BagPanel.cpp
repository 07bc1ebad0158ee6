/*
 * Binds the panel's Test and Close calls; Test just logs an error line.
 */
#include "meta/BagPanel.h"

#include "frame/GameLog.h"

void BagPanel::RegisterCalls() {
    UICalls::Register<BagPanel>("Test", &BagPanel::Test);
    UICalls::Register<BagPanel>("Close", &BagPanel::Close);
}

void BagPanel::Test() {
    GameLog::PrintError("test ui BagPanel");
}
