#include "path/DangerWarning.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/LineRenderer.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "frame/GameRoot.h"
#include "path/BezierPathController.h"

namespace {
constexpr float kStripZ =
    -0.0105f;  // just above the track (-0.01), under the balls (their picture at about -0.011)
constexpr mc::Color kRed{1.0f, 0.12f, 0.08f, 1.0f};
constexpr float kAlphaLow = 0.35f, kAlphaHigh = 0.9f;

bool Counts(const BallBase* b) {
    return b && b->ballSpecialType != BallSpecialType::shitou;
}

// The first ball of a list that counts (a stone at the front is skipped; the one behind it is near too).
const BallBase* Front(const BallList& list) {
    for (size_t i = 0; i < list.size() && i < 2; ++i)
        if (Counts(list[i].get())) return list[i].get();
    return nullptr;
}
}  // namespace

void DangerWarning::Start() {
    controller_ = node()->GetComponent<BezierPathController>();
    sound_ = node()->AddComponent<mc::AudioSource>();
    sound_->loop = true;
}

float DangerWarning::FrontDistance() const {
    float best = std::numeric_limits<float>::max();
    if (!controller_ || controller_->pathPoints.size() < 2) return best;
    auto consider = [&](const BallList& list) {
        if (const BallBase* b = Front(list))
            best = std::min(best, controller_->endPosDistanceForPath - controller_->GetLenInPath(b));
    };
    consider(controller_->balls);
    for (auto& group : controller_->forwardBalls)
        if (group) consider(*group);
    return best;
}

void DangerWarning::Update() {
    if (!controller_) return;
    // Only a rolling level warns: not while the revive offer is up, the chain drains or the level is won.
    const bool live = controller_->game_State == Game_State::Running;
    const float d = live ? FrontDistance() : std::numeric_limits<float>::max();
    if (!warning_ && d <= kDangerDistance)
        SetWarning(true);
    else if (warning_ && d > kDangerDistance + kReleaseMargin)
        SetWarning(false);
    if (!warning_) return;

    pulse_ += mc::Time::deltaTime * kPulseRate;
    if (pulse_ > 1) pulse_ -= std::floor(pulse_);
    const float wave = 0.5f - 0.5f * std::cos(2 * mc::kPi * pulse_);
    if (line_) {
        mc::Color far = kRed, near = kRed;
        far.a = 0;
        near.a = kAlphaLow + (kAlphaHigh - kAlphaLow) * wave;
        line_->startColor = far;
        line_->endColor = near;
    }
    if (sound_) {
        GameRoot* root = GameRoot::Existing();
        sound_->volume = !root || root->LocalData().VoiceOpen ? 1.0f : 0.0f;
        // A paused level is silent; the clip goes on where it stopped.
        if (mc::Time::timeScale == 0 && sound_->IsPlaying())
            sound_->Pause();
        else if (mc::Time::timeScale != 0 && sound_->IsPaused())
            sound_->UnPause();
    }
}

void DangerWarning::SetWarning(bool on) {
    warning_ = on;
    pulse_ = 0;
    if (on) BuildStrip();
    if (strip_) strip_->SetActive(on);
    if (!sound_) return;
    if (on) {
        sound_->SetClip(kClip);
        sound_->Play();
    } else {
        sound_->Stop();
    }
}

void DangerWarning::OnDisable() {
    if (sound_) sound_->Stop();
}

void DangerWarning::BuildStrip() {
    if (strip_ || !controller_) return;
    const std::vector<mc::Vec3>& pts = controller_->pathPoints;
    const PathTrack& track = controller_->Track();
    if (pts.size() < 2 || track.Count() != static_cast<int>(pts.size())) return;
    // The stretch from a little before the warning distance to the hole, drawn once per level.
    const float from = track.LengthTo(track.Count() - 1) - kDangerDistance - 1.0f;
    std::vector<mc::Vec3> stretch;
    for (int i = 0; i < track.Count(); ++i)
        if (track.LengthTo(i) >= from) stretch.push_back(mc::Vec3(pts[i].x, pts[i].y, kStripZ));
    if (stretch.size() < 2) return;
    strip_ = mc::Node::Create("DangerTrack", node());
    line_ = strip_->AddComponent<mc::LineRenderer>();
    line_->useWorldSpace = true;
    line_->SetPositions(stretch);
    const float width = controller_->lineRenderer ? controller_->lineRenderer->startWidth : 0.7f;
    line_->SetWidth(width * 1.25f);
}
