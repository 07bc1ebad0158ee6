#pragma once
// A sound player on a node: a clip by name, loop, volume, mute. Play starts the clip from the start;
// IsPlaying turns false once the clip's length has passed in real time (the time scale does not
// slow sounds) unless it loops. Disabling the source, or deactivating its node, stops it.
// Template fields: clip, loop (false), volume (1), mute (false), playOnAwake (false: when true the
// clip starts whenever the source is enabled), enabled.
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/ComponentRegistry.h"

namespace mc {

class AudioClip;

class AudioSource : public Component {
public:
    MC_COMPONENT(AudioSource)
    std::string clip;  // name of the clip Play uses
    bool loop = false;
    float volume = 1;
    bool mute = false;
    bool playOnAwake = false;

    ~AudioSource() override;
    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Sets the clip by name (stops what plays); "" clears it.
    void SetClip(const std::string& name);
    void SetClip(std::shared_ptr<AudioClip> c);
    std::shared_ptr<AudioClip> Clip();
    float ClipLength();

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return playing_ && paused_; }
    // Seconds into the clip.
    float Time() const { return time_; }

    // Advances every playing source (called once per frame by the motion systems).
    static void StepAll(float unscaledDt);

private:
    void Advance(float dt);
    float EffectiveVolume() const { return mute ? 0.0f : volume; }

    std::shared_ptr<AudioClip> loaded_;
    Audio::Voice voice_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    float appliedVolume_ = -1;
    int slot_ = -1;
};

}  // namespace mc
