#pragma once
// EditorPreview: the edited level as it will play, over the editor's view: a ghost chain in the
// level's own colours and ball art rolling along the track — the opening rush first, then the level's
// speed — with the placed specials and the dragonflies at their queue places, the shooter's stand, and
// the level's HUD art on top, so the designer sees where the chain runs under what. The chain is drawn from
// the queue as the generator draws it (its seed fixed by the level), not played: nothing is shot, matched or
// won. When the front reaches the lose point the chain starts again. Lives in the "PathEditor" scene;
// PathEditor turns it on and off with the session.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class LevelEditDoc;

class EditorPreview : public mc::Behaviour {
public:
    MC_COMPONENT(EditorPreview)

    // The balls' spacing along the path, as the generator spaces them (0.55 across, 1.05 apart).
    static constexpr float kSpacing = 0.5775f;
    static constexpr float kReleaseDelay = 2;     // the generator waits this long before the first ball
    static constexpr float kRestartPause = 1.5f;  // at the lose point the ghost waits, then starts again

    // Shows doc's level (again from the start when it changed) or hides everything (doc null).
    void Show(const LevelEditDoc* doc);
    float Time() const { return time_; }
    // What the ghost shows now: its balls on the track and how many of them are specials.
    int ShownBalls() const { return shownBalls_; }
    int ShownSpecials() const { return shownSpecials_; }
    // How far along the path the front of the chain is at time t (the rush, then the level speed).
    static float FrontAt(float t, float speed);

    void Update() override;
    void OnDestroy() override;

private:
    void Rebuild(const LevelEditDoc& doc);
    void Place();
    void MakeHud();
    mc::Node* Ball(size_t i);

    const LevelEditDoc* doc_ = nullptr;
    uint64_t revision_ = 0;
    int level_ = 0;
    float time_ = 0;
    int shownBalls_ = 0, shownSpecials_ = 0;
    float speed_ = 0;
    float loseAt_ = 0;
    std::vector<mc::Vec3> points_;
    std::vector<float> lengths_;      // path length up to each point
    std::string colors_;              // the queue's colour digits
    std::vector<std::string> kinds_;  // the special placed at each queue index ("" plain)
    std::vector<mc::Ref<mc::Node>> balls_;
    mc::Ref<mc::Node> root_, hud_, shooter_;
    mc::Vec3 shooterAt_;
};
