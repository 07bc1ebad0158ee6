#pragma once
// Kept for the tables' reload hook; the tables are read once per run, so Reload does nothing.
#include "frame/Singleton.h"

class GameDataCtrl : public Singleton<GameDataCtrl> {
public:
    void Reload() {}
};
