#pragma once
// Making tweens. Every tween starts moving in the tween phase of the frame it is made in, with the
// default ease OutQuad, scaled time, one loop; chain settings on the returned handle. Node tweens
// end silently when their node is destroyed; Kill(node) stops every tween that changes the node.
//
//   Tweens::Move(ball, target, 0.5f).OnComplete([=] { ball->SetActive(false); });
//   Tweens::Rotate(wheel, -2484.0f, 3.0f);                      // shortest route to that angle
//   Tweens::Float([&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 0.3f).SetTarget(node);
//   Tweens::ShakePosition(camera, 0.1f, {0.375f, 0.375f, 0}, 10, 90);
#include <functional>

#include "engine/Math.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"

namespace mc {

class Node;

// Rotation route: Shortest turns the short way to the same orientation (ends on an angle equal to
// the target modulo 360); Full turns through every degree between start and target.
enum class RotateMode { Shortest, Full };

class Tweens {
public:
    // World position.
    static Tween Move(Node* node, Vec3 to, float duration);
    static Tween MoveX(Node* node, float x, float duration);
    static Tween MoveY(Node* node, float y, float duration);
    // Local position.
    static Tween LocalMove(Node* node, Vec3 to, float duration);
    static Tween LocalMoveX(Node* node, float x, float duration);
    // Local height: only the local y changes.
    static Tween LocalMoveY(Node* node, float y, float duration);
    // Local scale.
    static Tween Scale(Node* node, Vec3 to, float duration);
    static Tween Scale(Node* node, float uniform, float duration);
    // Rotation about z in degrees: world (Rotate) or local (LocalRotate).
    static Tween Rotate(Node* node, float z, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Node* node, float z, float duration, RotateMode mode = RotateMode::Shortest);

    // Values through callbacks (give SetTarget a node to tie the tween to it).
    static Tween Float(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tween Vector(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
    static Tween ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color to,
                         float duration);
    // Only the alpha of the colour changes.
    static Tween Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha,
                      float duration);
    // From one number to another, whatever the current value (a counter, a fill).
    static Tween FromTo(float from, float to, float duration, std::function<void(float)> set);
    // A callback after a delay, as a tween (killable, can go in a sequence).
    static Tween DelayedCall(float seconds, std::function<void()> callback);

    // Shakes the node's local position and returns it exactly to where it was (see ShakeTween).
    // The ease is Linear unless set.
    static Tween ShakePosition(Node* node, float duration, Vec3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);

    static Sequence NewSequence();

    // Kills every tween that changes the node (sequences with such a step too); returns how many.
    static int Kill(const Node* target, bool complete = false);
    static bool IsTweening(const Node* target);
    static void KillAll(bool complete = false);
    static int ActiveCount();
};

}  // namespace mc
