#pragma once
// The audio back end. Init(false) opens the sound device through SDL_mixer (any SDL audio driver,
// SDL_AUDIODRIVER=dummy included); Init(true), or a device that cannot be opened (logged), gives the
// headless back end, which plays nothing. Timing and state live in the audio sources and are the
// same in both back ends; the back end only makes the sound. Before Init the back end is headless.
#include <cstdint>

namespace mc {

class AudioClip;

class Audio {
public:
    // A sound being played: a mixer channel and the number of the play that owns it.
    struct Voice {
        int channel = -1;
        uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
    };

    static void Init(bool headless);
    static void Shutdown();
    static bool IsHeadless();

    static Voice Play(AudioClip& clip, bool loop, float volume);
    static void Stop(Voice& voice);
    static void Pause(const Voice& voice);
    static void Resume(const Voice& voice);
    static void SetVolume(const Voice& voice, float volume);
    // True while the voice is the streamed music (a looping clip plays from its file, not decoded).
    static bool IsStreaming(const Voice& voice);
    // Releases a clip's decoded sound (clips call it when they go).
    static void FreeClip(AudioClip& clip);
};

}  // namespace mc
