/*
 * Adds speed times frame time to the linked node's z angle, so the turning rate does not depend on
 * the frame rate.
 */
#include "ui/UIAutoRotate.h"

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Time.h"

void UIAutoRotate::Fields(mc::FieldVisitor& v) {
    v.Link("target_Tran", target_Tran);
}

void UIAutoRotate::Update() {
    if (target_Tran) target_Tran->localEulerAngles.z += kDegreesPerSecond * mc::Time::deltaTime;
}
