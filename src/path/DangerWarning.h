#pragma once
// DangerWarning: tells the player that the chain is about to reach the hole. While the front-most ball
// (of the main chain or of a detached group; stones roll out by themselves and do not count) is within
// kDangerDistance of the end of the path, the last stretch of the track pulses red and the "danger"
// clip loops; both stop once every front is kReleaseMargin further back again (the margin keeps the
// warning from flickering while the chain creeps back and forth at the threshold).
// The path controller adds it to its own node; each frame costs one look at the front of each list.
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

namespace mc {
class AudioSource;
class LineRenderer;
class Node;
}  // namespace mc
class BezierPathController;

class DangerWarning : public mc::Behaviour {
public:
    MC_COMPONENT(DangerWarning)
    static constexpr float kDangerDistance = 4.0f;  // path length before the end where the warning starts
    static constexpr float kReleaseMargin =
        0.5f;                                  // ... and how much further back the chain must be to end it
    static constexpr float kPulseRate = 2.5f;  // pulses per second of game time
    static constexpr const char* kClip = "danger";

    void Start() override;
    void Update() override;
    void OnDisable() override;

    bool IsWarning() const { return warning_; }
    // Path length from the front-most counting ball to the end of the path; a large number when the
    // path holds no such ball.
    float FrontDistance() const;

private:
    void SetWarning(bool on);
    void BuildStrip();

    BezierPathController* controller_ = nullptr;
    mc::Node* strip_ = nullptr;
    mc::LineRenderer* line_ = nullptr;
    mc::AudioSource* sound_ = nullptr;
    bool warning_ = false;
    float pulse_ = 0;
};
