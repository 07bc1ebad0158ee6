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

struct AudioState {
    bool device = false;  // SDL_mixer is open
    uint64_t nextVoice = 0;
    std::vector<uint64_t> owners;  // channel -> voice id playing on it
};
AudioState& S() {
    static AudioState* s = new AudioState();  // clips in static caches free their sound at exit
    return *s;
}

bool Owns(const Audio::Voice& v) {
    auto& s = S();
    return s.device && v.channel >= 0 && v.channel < static_cast<int>(s.owners.size()) && s.owners[v.channel] == v.id;
}

int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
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
        Log::Warning(std::string("Audio: the sound device cannot be opened (") + Mix_GetError() + "); running without sound");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    s.owners.assign(kChannels, 0);
    s.device = true;
    Log::Info(std::string("Audio: ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " device open");
}

void Audio::Shutdown() {
    auto& s = S();
    if (!s.device) return;
    Mix_HaltChannel(-1);
    // Decoded clips belong to the mixer: drop them before it closes.
    for (auto& entry : Resources::Cache<AudioClip>())
        if (entry.second) FreeClip(*entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.device = false;
    s.owners.clear();
}

bool Audio::IsHeadless() { return !S().device; }

Audio::Voice Audio::Play(AudioClip& clip, bool loop, float volume) {
    auto& s = S();
    Voice v;
    v.id = ++s.nextVoice;
    if (!s.device) return v;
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
    if (Owns(v)) {
        Mix_HaltChannel(v.channel);
        S().owners[v.channel] = 0;
    }
    v = Voice{};
}

void Audio::Pause(const Voice& v) {
    if (Owns(v)) Mix_Pause(v.channel);
}

void Audio::Resume(const Voice& v) {
    if (Owns(v)) Mix_Resume(v.channel);
}

void Audio::SetVolume(const Voice& v, float volume) {
    if (Owns(v)) Mix_Volume(v.channel, MixVolume(volume));
}

void Audio::FreeClip(AudioClip& clip) {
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
