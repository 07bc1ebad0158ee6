#pragma once
// StarRewardPanel: what the star box is, opened from the hall's star box while fewer than 20 new stars
// are collected.
#include "ui/ActionUIBase.h"

class StarRewardPanel : public ActionUIBase {
public:
    MC_PANEL(StarRewardPanel)
    void OnEnter() override;
    void close();

    static std::string GetImgNameForType(const std::string& type);
    static std::string GetImgNameForId(int id);
    static void RegisterCalls();
};
