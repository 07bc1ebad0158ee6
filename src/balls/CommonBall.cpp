/*
 * Marks a ball as part of the chain whenever its material and colour number are set.
 */
#include "balls/CommonBall.h"

#include "engine/Fields.h"

void CommonBall::Fields(mc::FieldVisitor& v) {
    v.Field("uvSpeed", uvSpeed);
    v.Field("jiaoCha", jiaoCha);
}

void CommonBall::SetMat(const std::string& material, BezierPathController* controller, int id) {
    BallBase::SetMat(material, controller, id);
    ballType = BallType::CommonBall;
}
