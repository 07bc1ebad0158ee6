#pragma once
// A path-point marker: gives one point of the level path a scene position. No behaviour of its own.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

class BezierPoint : public mc::Component {
public:
    MC_COMPONENT(BezierPoint)
};
