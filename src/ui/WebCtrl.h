#pragma once
// WebCtrl: the game server link. The game uses no server, so it does nothing.
#include "engine/ComponentRegistry.h"
#include "frame/MonoSingleton.h"

class WebCtrl : public MonoSingleton<WebCtrl> {
public:
    MC_COMPONENT(WebCtrl)
};
