#pragma once
// The component of the end hole. It has no behaviour: the path controller detects balls reaching the end.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

class BallEndTrigger : public mc::Behaviour {
public:
    MC_COMPONENT(BallEndTrigger)
};
