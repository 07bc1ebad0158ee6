#pragma once
// Angle of a direction against the x axis, for turning ball pictures along their travel.
#include "engine/Math.h"

class MathTool {
public:
    static inline const mc::Vec3 xAxisDir{1, 0, 0};
    // Degrees in [-180, 180]: the unsigned angle to +x, negative when the direction points down.
    static float GetAngleForXAxis(mc::Vec3 direction);
};
