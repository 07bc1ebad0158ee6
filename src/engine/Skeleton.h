#pragma once
// The skeletal-animation player: named animations (the "clips" of a skeleton data asset, as frame
// sequences of sprite names or key-framed parts) played on numbered tracks, higher tracks written
// after lower ones.
//
//   auto e = skeleton->SetAnimation(1, "xvneng", false);
//   e->complete = [this](Skeleton::TrackEntry&) { skeleton->SetAnimation(1, "daiji", true); };
//
// An entry's complete runs at the end of every round (once for an animation that does not loop,
// which then holds its last frame on the track until replaced or cleared). AddAnimation queues an
// entry to start when the current one completes (plus delay). Handlers may set, add and clear
// animations. Template fields: skeletonData, animationName and loop (started on track 0 when
// enabled), timeScale (1), unscaledTime, enabled.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimAsset.h"
#include "engine/AnimSampler.h"
#include "engine/AnimatedComponent.h"
#include "engine/ComponentRegistry.h"

namespace mc {

class Skeleton : public AnimatedComponent {
public:
    MC_COMPONENT(Skeleton)

    struct TrackEntry {
        int track = 0;
        std::string animation;
        bool loop = false;
        float delay = 0;       // queued entries: seconds after the previous one completes
        double trackTime = 0;  // seconds played
        float timeScale = 1;
        std::function<void(TrackEntry&)> complete;  // end of each round
        std::function<void(TrackEntry&)> end;       // replaced or cleared
        float Duration() const { return duration; }
        bool IsComplete() const { return !loop && trackTime >= duration - kAnimTimeEpsilon; }

    private:
        friend class Skeleton;
        float duration = 0;
        const AnimClip* clip = nullptr;
        int roundsDone = 0;
        bool ended = false;
    };
    using Entry = std::shared_ptr<TrackEntry>;

    std::string skeletonData;
    std::string animationName;
    bool loop = true;
    float timeScale = 1;
    // Every entry's completion, after the entry's own handler.
    std::function<void(TrackEntry&)> onComplete;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void Advance(float dt) override;

    // Replaces the track's animation; nullptr (logged) for an unknown animation.
    Entry SetAnimation(int track, const std::string& name, bool loop);
    Entry AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void ClearTracks();
    void ClearTrack(int track);
    Entry GetCurrent(int track) const;
    bool HasAnimation(const std::string& name) const;
    // Swaps the skeleton data (clears the tracks, then starts animationName if it names one).
    bool SetSkeletonData(const std::string& assetName);
    const AnimAsset* Data() const { return asset_.get(); }

private:
    struct Track {
        Entry current;
        std::vector<Entry> queue;
        AnimSampler sampler;
    };
    bool EnsureAsset();
    Entry MakeEntry(int track, const std::string& name, bool loop);
    Track& TrackAt(int track);
    void Begin(Track& t, Entry e);
    void EndEntry(const Entry& e);

    std::shared_ptr<const AnimAsset> asset_;
    std::string loaded_;
    std::vector<Track> tracks_;
};

}  // namespace mc
