/*
 * Measures the angle in the xy plane; z is dropped.
 */
#include "frame/MathTool.h"

float MathTool::GetAngleForXAxis(mc::Vec3 direction) {
    mc::Vec3 d = direction.Normalized();
    float angle = mc::Vec3::Angle(mc::Vec3(d.x, d.y, 0), xAxisDir);
    return d.y < 0 ? -angle : angle;
}
