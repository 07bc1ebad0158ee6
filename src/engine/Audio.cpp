#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace mc {
namespace {
// Effects overlap: one pooled voice per effect, music on its own looping voice.
constexpr int kChannels = 32;
// The voice of the streamed music. A looping clip (the background music: up to a minute, 10 MB
// decoded) is streamed from its file rather than decoded whole; one stream plays at a time, and a
// second looping clip meanwhile is decoded onto a channel as before.
constexpr int kMusicVoice = kChannels;

struct AudioState {
    bool device = false;  // SDL_mixer is open
    uint64_t nextVoice = 0;
    std::vector<uint64_t> owners;  // channel -> voice id playing on it
    uint64_t musicOwner = 0;       // voice id of the streamed music, 0 when none plays
    void* musicClip = nullptr;     // the Mix_Music it plays
};
AudioState& S() {
    static AudioState* s = new AudioState();  // clips in static caches free their sound at exit
    return *s;
}

bool Owns(const Audio::Voice& v) {
    auto& s = S();
    return s.device && v.channel >= 0 && v.channel < static_cast<int>(s.owners.size()) &&
           s.owners[v.channel] == v.id;
}

bool OwnsMusic(const Audio::Voice& v) {
    auto& s = S();
    return s.device && v.channel == kMusicVoice && v.id != 0 && s.musicOwner == v.id;
}

int MixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

void Audio::Init(bool headless) {
    auto& s = S();
    if (s.device) return;
    if (headless) {
        Log::Info("Audio: headless (no sound)");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); running without sound");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: the sound device cannot be opened (") + Mix_GetError() +
                     "); running without sound");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    s.owners.assign(kChannels, 0);
    s.device = true;
    Log::Info(std::string("Audio: ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") +
              " device open");
}

void Audio::Shutdown() {
    auto& s = S();
    if (!s.device) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    s.musicOwner = 0;
    // Decoded clips belong to the mixer: drop them before it closes.
    for (auto& entry : Resources::Cache<AudioClip>())
        if (entry.second) FreeClip(*entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.device = false;
    s.owners.clear();
}

bool Audio::IsHeadless() {
    return !S().device;
}

Audio::Voice Audio::Play(AudioClip& clip, bool loop, float volume) {
    auto& s = S();
    Voice v;
    v.id = ++s.nextVoice;
    if (!s.device) return v;
    if (loop && !clip.path.empty() && !s.musicOwner) {
        if (!clip.music) clip.music = Mix_LoadMUS(clip.path.c_str());
        if (clip.music && Mix_PlayMusic(static_cast<Mix_Music*>(clip.music), -1) == 0) {
            Mix_VolumeMusic(MixVolume(volume));
            s.musicOwner = v.id;
            s.musicClip = clip.music;
            v.channel = kMusicVoice;
            return v;
        }
    }
    if (!clip.chunk && !clip.path.empty()) {
        clip.chunk = Mix_LoadWAV(clip.path.c_str());
        if (!clip.chunk) Log::Warning("Audio: cannot decode " + clip.path + " (" + Mix_GetError() + ")");
    }
    auto* chunk = static_cast<Mix_Chunk*>(clip.chunk);
    if (!chunk) return v;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= static_cast<int>(s.owners.size())) return v;  // every channel busy: silent
    Mix_Volume(ch, MixVolume(volume));
    s.owners[ch] = v.id;
    v.channel = ch;
    return v;
}

void Audio::Stop(Voice& v) {
    if (OwnsMusic(v)) {
        Mix_HaltMusic();
        S().musicOwner = 0;
    }
    if (Owns(v)) {
        Mix_HaltChannel(v.channel);
        S().owners[v.channel] = 0;
    }
    v = Voice{};
}

void Audio::Pause(const Voice& v) {
    if (OwnsMusic(v)) Mix_PauseMusic();
    if (Owns(v)) Mix_Pause(v.channel);
}

void Audio::Resume(const Voice& v) {
    if (OwnsMusic(v)) Mix_ResumeMusic();
    if (Owns(v)) Mix_Resume(v.channel);
}

void Audio::SetVolume(const Voice& v, float volume) {
    if (OwnsMusic(v)) Mix_VolumeMusic(MixVolume(volume));
    if (Owns(v)) Mix_Volume(v.channel, MixVolume(volume));
}

bool Audio::IsStreaming(const Voice& v) {
    return OwnsMusic(v);
}

void Audio::FreeClip(AudioClip& clip) {
    if (clip.music) {
        auto* music = static_cast<Mix_Music*>(clip.music);
        clip.music = nullptr;
        if (S().device) {
            if (S().musicOwner && S().musicClip == music) {
                Mix_HaltMusic();
                S().musicOwner = 0;
            }
            Mix_FreeMusic(music);
        }
    }
    if (!clip.chunk) return;
    auto* chunk = static_cast<Mix_Chunk*>(clip.chunk);
    clip.chunk = nullptr;
    if (!S().device) return;  // only decoded while the mixer is open; Shutdown frees them first
    // Stop whatever still plays it before freeing.
    for (int ch = 0; ch < static_cast<int>(S().owners.size()); ++ch)
        if (Mix_GetChunk(ch) == chunk && Mix_Playing(ch)) {
            Mix_HaltChannel(ch);
            S().owners[ch] = 0;
        }
    Mix_FreeChunk(chunk);
}

}  // namespace mc
