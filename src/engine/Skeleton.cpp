/*
 * Plays named clips of a skeleton asset on numbered tracks. A request becomes an entry through
 * MakeEntry, which checks the track, loads the asset and finds the clip; Begin then makes it
 * current and binds the track's sampler, or it waits in the track's queue. Advance moves the
 * current entries on, applies their poses, runs completion handlers and lets queued entries take
 * over. Handlers may change tracks or destroy the component, so state is settled before they run
 * or checked again afterwards.
 */
#include "engine/Skeleton.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace mc {
namespace {
// Tracks beyond this are refused (a wild track number would allocate without end).
constexpr int kMaxTracks = 16;
}  // namespace

void Skeleton::Fields(FieldVisitor& v) {
    v.Field("skeletonData", skeletonData);
    v.Field("animationName", animationName);
    v.Field("loop", loop);
    v.Field("timeScale", timeScale);
    v.Field("unscaledTime", unscaledTime);
    // The flag passes through a local copy so that SetEnabled runs only when a reader really
    // changed it; a writer leaves it as it was.
    bool on = enabled();
    v.Field("enabled", on);
    if (on != enabled()) SetEnabled(on);
}

// Entries hold raw clip pointers into the asset, so the tracks are emptied before asset_ is
// replaced.
bool Skeleton::EnsureAsset() {
    if (skeletonData.empty()) return false;
    if (!asset_ || loaded_ != skeletonData) {
        // New data: what played belongs to the old skeleton.
        for (auto& t : tracks_) {
            if (t.current) EndEntry(t.current);
            t.current.reset();
            t.queue.clear();
            t.sampler.Clear();
        }
        loaded_ = skeletonData;
        asset_ = AnimAsset::Load(skeletonData);
    }
    return asset_ != nullptr;
}

void Skeleton::OnEnable() {
    AnimatedComponent::OnEnable();
    // A track 0 that still has an entry keeps it when the component is enabled again.
    if (EnsureAsset() && !animationName.empty() && !GetCurrent(0)) SetAnimation(0, animationName, loop);
}

bool Skeleton::HasAnimation(const std::string& name) const {
    return asset_ && asset_->FindClip(name);
}

// Growing the vector can move the tracks, so a reference from an earlier call may not be used
// after this. MakeEntry has checked the range first.
Skeleton::Track& Skeleton::TrackAt(int track) {
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<size_t>(track) + 1);
    return tracks_[static_cast<size_t>(track)];
}

Skeleton::Entry Skeleton::MakeEntry(int track, const std::string& name, bool loopIt) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Warning("Skeleton: track " + std::to_string(track) + " is out of range");
        return nullptr;
    }
    if (!EnsureAsset()) {
        Log::Warning("Skeleton on " + (node() ? node()->name : std::string("?")) +
                     " has no data; cannot play " + name);
        return nullptr;
    }
    const AnimClip* c = asset_->FindClip(name);
    if (!c) {
        Log::Warning("Skeleton " + skeletonData + " has no animation " + name);
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->track = track;
    e->animation = name;
    e->loop = loopIt;
    e->clip = c;
    e->duration = c->length;
    return e;
}

void Skeleton::EndEntry(const Entry& e) {
    if (!e || e->ended) return;
    // Set before the handler runs, so a handler that leads back here cannot make it run twice.
    e->ended = true;
    if (e->end) e->end(*e);
}

void Skeleton::Begin(Track& t, Entry e) {
    Entry old = t.current;
    t.current = e;
    t.sampler.Bind(e->clip, node());
    // Comes last, so the old entry's end handler already finds the new entry as the track's
    // current one.
    if (old && old != e) EndEntry(old);
}

Skeleton::Entry Skeleton::SetAnimation(int track, const std::string& name, bool loopIt) {
    Entry e = MakeEntry(track, name, loopIt);
    if (!e) return nullptr;
    Track& t = TrackAt(track);
    t.queue.clear();
    Begin(t, e);
    return e;
}

Skeleton::Entry Skeleton::AddAnimation(int track, const std::string& name, bool loopIt, float delay) {
    Entry e = MakeEntry(track, name, loopIt);
    if (!e) return nullptr;
    e->delay = delay > 0 ? delay : 0;
    Track& t = TrackAt(track);
    if (!t.current)
        Begin(t, e);
    else
        t.queue.push_back(e);
    return e;
}

void Skeleton::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    Entry old = t.current;
    t.current.reset();
    t.queue.clear();
    t.sampler.Clear();
    // The track is emptied first, so an animation started by the end handler is kept.
    EndEntry(old);
}

void Skeleton::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

Skeleton::Entry Skeleton::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<size_t>(track)].current;
}

bool Skeleton::SetSkeletonData(const std::string& assetName) {
    skeletonData = assetName;
    bool ok = EnsureAsset();
    // EnsureAsset drops the tracks only when the name changed; this also restarts playback when
    // the same data is set again.
    ClearTracks();
    if (ok && !animationName.empty() && HasAnimation(animationName)) SetAnimation(0, animationName, loop);
    return ok;
}

void Skeleton::Advance(float dt) {
    if (!EnsureAsset()) return;
    Ref<Component> self(this);
    // Walks by index because a handler may start a higher track and make the vector grow.
    for (size_t ti = 0; ti < tracks_.size(); ++ti) {
        Entry e = tracks_[ti].current;
        if (!e) continue;
        e->trackTime += static_cast<double>(dt) * timeScale * e->timeScale;
        const double d = e->duration;
        double t = e->trackTime;
        // A 0.5 s loop at 1.2 s shows 0.2 s and has 2 rounds done below; both use the same epsilon
        // so they agree at a round's end.
        if (d > 0 && e->loop)
            t = std::fmod(t + kAnimTimeEpsilon, d);
        else if (t > d)
            t = d;
        tracks_[ti].sampler.Apply(static_cast<float>(t));

        // Rounds completed this frame.
        int rounds =
            d > 0 ? static_cast<int>(std::min(1e9, std::floor((e->trackTime + kAnimTimeEpsilon) / d))) : 1;
        if (!e->loop) rounds = std::min(rounds, 1);
        while (e->roundsDone < rounds) {
            ++e->roundsDone;
            if (e->complete) e->complete(*e);
            if (!self) return;
            if (onComplete) onComplete(*e);
            if (!self) return;
            if (ti >= tracks_.size() || tracks_[ti].current != e) break;  // a handler replaced it
        }
        if (ti >= tracks_.size() || tracks_[ti].current != e) continue;

        // A queued entry takes over once the current one has completed plus its delay.
        Track& tr = tracks_[ti];
        if (!tr.queue.empty() && e->roundsDone > 0) {
            const Entry& next = tr.queue.front();
            // For a 1 s entry without loop and a delay of 0.5, the next starts at 1.5; reached at
            // 1.6, it begins 0.1 s in, so no time is lost.
            const double doneAt = e->loop ? d * e->roundsDone : d;
            if (e->trackTime >= doneAt + next->delay - kAnimTimeEpsilon) {
                Entry n = next;
                tr.queue.erase(tr.queue.begin());
                n->trackTime = std::max(0.0, e->trackTime - (doneAt + n->delay));
                Begin(tr, n);
                tr.sampler.Apply(
                    static_cast<float>(std::min(n->trackTime, static_cast<double>(n->duration))));
            }
        }
    }
}

}  // namespace mc
