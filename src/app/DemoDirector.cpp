/*
 * Animates a small demo scene: Start sets a swinging tween, a click listener and a counting
 * routine going, and Update turns elapsed time into ball frames, all on nodes that Fields links by
 * name.
 */
#include "app/DemoDirector.h"

#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

void DemoDirector::Fields(mc::FieldVisitor& v) {
    v.Link("mover", mover);
    v.Link("rollers", rollers);
    v.Link("counter", counter);
    v.Link("button", button);
    v.Field("rollSpeed", rollSpeed);
}

void DemoDirector::Start() {
    if (mover) {
        mc::Vec3 p = mover->localPosition;
        // The target is the start point mirrored in x, so a mover at x = 2 swings between 2 and -2
        // without end.
        mc::Tweens::Move(mover, {-p.x, p.y, p.z}, 1.2f)
            .SetEase(mc::Ease::InOutSine)
            .SetLoops(-1, mc::LoopType::Yoyo);
    }
    if (button)
        button->onClick.AddListener([this] {
            ++clicks_;
            if (mover) mc::Tweens::ShakePosition(mover, 0.3f, {0.2f, 0.2f, 0});
        });
    StartRoutine(Count());
}

void DemoDirector::Update() {
    // The ball strips hold the rolling frames: stepping the frame rolls the ball.
    roll_ += mc::Time::deltaTime * rollSpeed;
    // At 1.5 rotations a second the strip advances 24 frames a second; roll_ = 1.25 gives 20,
    // which wraps to frame 4.
    for (mc::Node* n : rollers)
        if (auto* s = n ? n->GetComponent<mc::SpriteRenderer>() : nullptr)
            s->frame = static_cast<int>(roll_ * 16) % 16;
}

mc::Routine DemoDirector::Count() {
    while (true) {
        if (counter)
            counter->SetText("frame " + std::to_string(mc::Time::frameCount) + "  ·  clicks " +
                             std::to_string(clicks_));
        ++ticks_;
        co_await mc::Wait(0.25f);
    }
}
