#pragma once
// SoundManager: the game's music and sound effects, and the player's two switches (music on/off,
// effects on/off) kept in the save record. Music loops on one player; every effect gets a pooled
// player of its own ("AudioSourceVoice"), so effects overlap. Survives scene loads.
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "frame/MonoSingleton.h"

namespace mc {
class AudioSource;
}

class SoundManager : public MonoSingleton<SoundManager> {
public:
    MC_COMPONENT(SoundManager)
    mc::AudioSource* audioSourceBgm = nullptr;
    mc::AudioSource* audioSourceSound = nullptr;
    // Every pooled effect player ever used, without repeats.
    std::vector<mc::Ref<mc::AudioSource>> audioSourcesPoll;
    float volumes = 1;  // the volume new effects start with

    // Music volume when on.
    static constexpr float kBgmVolume = 0.4f;

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void PlayBgm(const std::string& soundName);
    void PlayVoice(const std::string& soundName);
    void PlaySound(const std::string& soundName);
    // The toggles: the volume of the switched state, and with setvalue the stored switch flips.
    void SetBgmOpen(bool setvalue);
    void SetSoundOpen(bool setvalue);
    // Apply the stored switches.
    void SetBgmOpen2();
    void SetSoundOpen2();
    // Stops every pooled effect that is playing (the music goes on).
    void Close();

    // Pooled effect players playing now (tests, state dumps).
    int PlayingVoices() const;

private:
    bool ClipExists(const std::string& name);
    mc::Node* TakeVoice();
    void GiveBackVoice(mc::Node* voice);
    mc::Routine Cor_ReturnVoice(mc::Ref<mc::AudioSource> source, float seconds);
    mc::Routine Cor_ApplySwitchesWhenReady();

    std::vector<mc::Ref<mc::Node>> idleVoices_;
};
