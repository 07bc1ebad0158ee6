/*
 * Plays a clip through an Audio voice and tracks its position by adding up frame times, so a
 * non-looping source ends when that sum reaches the clip's length. Started sources sit in one
 * shared list that StepAll walks; Stop only blanks an entry, and StepAll compacts the list
 * afterwards.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Fields.h"
#include "engine/Log.h"

namespace mc {
namespace {
std::vector<AudioSource*>& Playing() {
    // Allocated once and not freed, so a source destroyed during program exit can still reach the
    // list through Stop.
    static auto* v = new std::vector<AudioSource*>();
    return *v;
}
}  // namespace

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::Fields(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("loop", loop);
    v.Field("volume", volume);
    v.Field("mute", mute);
    v.Field("playOnAwake", playOnAwake);
    bool on = enabled();
    v.Field("enabled", on);
    // Comes last because enabling may run OnEnable, which reads the clip and playOnAwake set
    // above.
    if (on != enabled()) SetEnabled(on);
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

std::shared_ptr<AudioClip> AudioSource::Clip() {
    if (clip.empty()) return nullptr;
    // The clip field is public, so a name that no longer matches the loaded clip triggers a
    // reload.
    if (!loaded_ || loaded_->name != clip) loaded_ = AudioClip::Load(clip);
    return loaded_;
}

float AudioSource::ClipLength() {
    auto c = Clip();
    return c ? c->length : 0.0f;
}

void AudioSource::SetClip(const std::string& name) {
    Stop();
    clip = name;
    loaded_.reset();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    Stop();
    clip = c ? c->name : std::string();
    loaded_ = std::move(c);
}

void AudioSource::Play() {
    Stop();
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on an inactive node cannot play " + clip);
        return;
    }
    auto c = Clip();
    if (!c) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    appliedVolume_ = EffectiveVolume();
    voice_ = Audio::Play(*c, loop, appliedVolume_);
    if (slot_ < 0) {
        slot_ = static_cast<int>(Playing().size());
        Playing().push_back(this);
    }
}

void AudioSource::Stop() {
    Audio::Stop(voice_);
    playing_ = false;
    paused_ = false;
    time_ = 0;
    if (slot_ >= 0) {
        auto& list = Playing();
        size_t i = static_cast<size_t>(slot_);
        // Blanked rather than erased: StepAll may be looping over the list, and other sources'
        // slots must stay valid.
        if (i < list.size() && list[i] == this) list[i] = nullptr;
        slot_ = -1;
    }
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    Audio::Pause(voice_);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    Audio::Resume(voice_);
}

void AudioSource::Advance(float dt) {
    if (!playing_ || paused_) return;
    if (EffectiveVolume() != appliedVolume_) {
        appliedVolume_ = EffectiveVolume();
        Audio::SetVolume(voice_, appliedVolume_);
    }
    const float len = loaded_ ? loaded_->length : 0.0f;
    time_ += dt;
    if (loop) {
        // With a length of 2 s, 1.9 plus a step of 0.2 wraps to 0.1; a zero length would make fmod
        // return NaN.
        if (len > 0) time_ = std::fmod(time_, len);
        return;
    }
    // Within a microsecond of the end counts as the end (float frame times add up a hair short).
    if (time_ >= len - 1e-6f) Stop();
}

void AudioSource::StepAll(float dt) {
    auto& list = Playing();
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (AudioSource* s = list[i]) s->Advance(dt);
    // Drop the stopped ones and renumber.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    // If the middle of three sources stopped, the one in slot 2 moves to slot 1.
    for (size_t i = 0; i < list.size(); ++i) list[i]->slot_ = static_cast<int>(i);
}

}  // namespace mc
