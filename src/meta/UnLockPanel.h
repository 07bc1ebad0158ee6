#pragma once
// UnLockPanel: the notice of a feature that opens at a later level, opened from the hall; it names the
// next of the levels 5, 15 and 30 that the player has not reached.
#include <string>

#include "ui/ActionUIBase.h"

class UnLockPanel : public ActionUIBase {
public:
    MC_PANEL(UnLockPanel)
    void OnEnter() override;
    void close();

    // The notice's text key for the highest level unlocked.
    static std::string TipKey(int maxLevel);
    static std::string GetImgNameForType(const std::string& type);
    static std::string GetImgNameForId(int id);
    static void RegisterCalls();
};
