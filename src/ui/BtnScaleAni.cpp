/*
 * Plays a short swell on the node's scale at each button click, between the scale found in Awake
 * and targetValue.
 */
#include "ui/BtnScaleAni.h"

#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Tweens.h"

void BtnScaleAni::Fields(mc::FieldVisitor& v) {
    v.Field("targetValue", targetValue);
    v.Field("ducration", ducration);
}

void BtnScaleAni::Awake() {
    startValue = node()->localScale.x;
    if (auto* b = node()->GetComponent<mc::Button>()) {
        // The button's own press scaling would fight the swell.
        if (b->transition == mc::Selectable::Transition::Scale)
            b->transition = mc::Selectable::Transition::None;
        b->onClick.AddListener([this] { OnClick(); });
    }
}

void BtnScaleAni::OnClick() {
    // A click during a running swell starts over from the current scale; startValue dates from
    // Awake, so repeated clicks don't shift the resting size.
    mc::Tweens::Kill(node());
    mc::Sequence s = mc::Tweens::NewSequence();
    s.Append(mc::Tweens::Scale(node(), targetValue, ducration * 0.5f));
    s.Append(mc::Tweens::Scale(node(), startValue, ducration * 0.5f));
}

void BtnScaleAni::OnDestroy() {
    mc::Tweens::Kill(node());
}
