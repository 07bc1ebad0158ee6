/*
 * Plays music on one looping source and effects on pooled ones, with volumes taken from the save
 * record's two switches. PlayVoice takes an idle node or instantiates one, plays the clip and
 * starts a routine that gives the node back after the clip's length. PlaySound instead uses one
 * fixed source. Start applies the switches, and again later if the record was not ready yet.
 */
#include "ui/SoundManager.h"

#include <algorithm>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "frame/CommonExtension.h"
#include "frame/GameLog.h"
#include "frame/GameRoot.h"
#include "frame/ResourceManager.h"

namespace {
const char* const kVoiceTemplate = "AudioSourceVoice";
}

void SoundManager::Fields(mc::FieldVisitor& v) {
    v.Link("audioSourceBgm", audioSourceBgm);
    v.Link("audioSourceSound", audioSourceSound);
}

void SoundManager::Awake() {
    SingletonAwake();
    // The lookup by name is only a fallback for links that Fields left empty.
    if (!audioSourceBgm)
        if (mc::Node* n = CommonExtension::FindAll(node(), "AudioSourceBgm"))
            audioSourceBgm = n->GetComponent<mc::AudioSource>();
    if (!audioSourceSound)
        if (mc::Node* n = CommonExtension::FindAll(node(), "AudioSourceSound"))
            audioSourceSound = n->GetComponent<mc::AudioSource>();
}

void SoundManager::Start() {
    SetBgmOpen2();
    SetSoundOpen2();
    // On the title screen the save record is read a few frames after this start: apply its
    // switches again once it is there, so a player who turned music off does not hear the title tune.
    GameRoot* root = GameRoot::Existing();
    if (root && !root->dataReady) StartRoutine(Cor_ApplySwitchesWhenReady());
}

mc::Routine SoundManager::Cor_ApplySwitchesWhenReady() {
    co_await mc::WaitUntil([] {
        GameRoot* r = GameRoot::Existing();
        // A root that has gone also ends the wait, which would otherwise never finish.
        return !r || r->dataReady;
    });
    SetBgmOpen2();
    SetSoundOpen2();
}

// A resource of another kind under the same name counts as missing. Each play method asks this
// first, so an unknown name leaves the current sound untouched.
bool SoundManager::ClipExists(const std::string& name) {
    auto* rm = ResourceManager::Instance();
    rm->LoadAllRes();
    auto it = rm->resDictContainer.find(name);
    if (it == rm->resDictContainer.end() || it->second->kind != mc::ResourceKind::Clip) {
        GameLog::PrintError("播放失败,音频：" + name + "不存在...");
        return false;
    }
    return true;
}

// Sets no volume: the source keeps what the switch methods gave it, so music that is off still
// runs, silently.
void SoundManager::PlayBgm(const std::string& soundName) {
    if (!ClipExists(soundName) || !audioSourceBgm) return;
    audioSourceBgm->SetClip(soundName);
    audioSourceBgm->loop = true;
    audioSourceBgm->Play();
}

mc::Node* SoundManager::TakeVoice() {
    // Last given back, first taken.
    while (!idleVoices_.empty()) {
        mc::Ref<mc::Node> n = idleVoices_.back();
        idleVoices_.pop_back();
        // A node destroyed while idle leaves an empty reference, which is dropped and the next one
        // tried.
        if (n) {
            n->SetParent(node(), false);
            n->SetActive(true);
            return n.get();
        }
    }
    mc::Node* n = ResourceManager::Instance()->Instantiate(kVoiceTemplate, node());
    if (!n) return nullptr;
    // Gives every voice the template's plain name, whatever Instantiate called it.
    n->name = kVoiceTemplate;
    n->SetActive(true);
    return n;
}

void SoundManager::GiveBackVoice(mc::Node* voice) {
    // A voice listed twice could be handed to two effects at once, the second cutting off the
    // first.
    for (auto& r : idleVoices_)
        if (r.get() == voice) return;
    idleVoices_.emplace_back(voice);
}

void SoundManager::PlayVoice(const std::string& soundName) {
    if (!ClipExists(soundName)) return;
    mc::Node* voice = TakeVoice();
    if (!voice) return;
    auto* source = voice->GetComponent<mc::AudioSource>();
    if (!source) source = voice->AddComponent<mc::AudioSource>();
    // A reused voice is already in the list; adding it again would make PlayingVoices count it
    // twice.
    bool known = std::any_of(audioSourcesPoll.begin(), audioSourcesPoll.end(),
                             [source](const mc::Ref<mc::AudioSource>& r) { return r.get() == source; });
    if (!known) audioSourcesPoll.emplace_back(source);
    source->SetClip(soundName);
    source->loop = false;
    // Fixed at the start of the effect: a later switch changes only the effects that follow. With
    // effects off the clip still plays, at volume 0, and occupies its voice as usual.
    source->volume = volumes;
    source->Play();
    StartRoutine(Cor_ReturnVoice(source, source->ClipLength()));
}

mc::Routine SoundManager::Cor_ReturnVoice(mc::Ref<mc::AudioSource> source, float seconds) {
    co_await mc::Wait(seconds);
    // The source may have been destroyed during the wait, hence the reference and this check.
    if (mc::AudioSource* s = source.get()) {
        s->Stop();
        s->SetClip(std::string());
        s->node()->SetActive(false);
        GiveBackVoice(s->node());
    }
}

// A single source, so a new sound replaces the one before it instead of overlapping.
void SoundManager::PlaySound(const std::string& soundName) {
    if (!ClipExists(soundName) || !audioSourceSound) return;
    audioSourceSound->SetClip(soundName);
    audioSourceSound->loop = false;
    audioSourceSound->volume = volumes;
    audioSourceSound->Play();
}

void SoundManager::SetBgmOpen(bool setvalue) {
    ::LocalData& d = GameRoot::Instance()->LocalData();
    // Read before the flip, so the volume is that of the opposite state: with musicOpen true it
    // becomes 0 and the switch then false; pressed again, it becomes 0.4 and the switch true. With
    // setvalue false only the volume changes and the record stays as it was.
    if (audioSourceBgm) audioSourceBgm->volume = d.musicOpen ? 0.0f : kBgmVolume;
    if (setvalue) d.musicOpen = !d.musicOpen;
}

void SoundManager::SetSoundOpen(bool setvalue) {
    ::LocalData& d = GameRoot::Instance()->LocalData();
    // The same order as for music: the old switch value picks the new volume, so the flip has to
    // come last.
    volumes = d.VoiceOpen ? 0.0f : 1.0f;
    if (setvalue) d.VoiceOpen = !d.VoiceOpen;
}

// Maps the stored switch straight to its volume and changes nothing in the record, so repeated
// calls do no harm.
void SoundManager::SetBgmOpen2() {
    const ::LocalData& d = GameRoot::Instance()->LocalData();
    if (audioSourceBgm) audioSourceBgm->volume = d.musicOpen ? kBgmVolume : 0.0f;
}

void SoundManager::SetSoundOpen2() {
    volumes = GameRoot::Instance()->LocalData().VoiceOpen ? 1.0f : 0.0f;
}

// Stopped voices are not given back here; their pending Cor_ReturnVoice still does that when its
// time is up.
void SoundManager::Close() {
    for (auto& r : audioSourcesPoll)
        if (mc::AudioSource* s = r.get(); s && s->IsPlaying()) s->Stop();
}

int SoundManager::PlayingVoices() const {
    int n = 0;
    for (auto& r : audioSourcesPoll)
        if (r && r->IsPlaying()) ++n;
    return n;
}
