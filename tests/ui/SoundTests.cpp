// The sound manager on the real clips: every name resolves, the two switches, pooled effect players
// and their return to the pool in scaled time, and the stored switches applied once the record is read.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "frame/GameRoot.h"
#include "frame/ResourceManager.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"

namespace {

// Every test starts on the booted title screen. The manager is fetched only after the boot, and a
// failed assertion in SetUp keeps the test body from running.
struct SoundTest : UiFixture {
    SoundManager* sm = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        BootTitle();
        sm = SoundManager::Instance();
        ASSERT_NE(sm->audioSourceBgm, nullptr);
    }
};

}  // namespace

TEST_F(SoundTest, EveryClipNameResolvesToASoundWithALength) {
    std::vector<std::string> names = SoundType::AllNames();
    for (const char* s : {"star1", "star2", "star3"}) names.push_back(s);
    for (const auto& name : names) {
        // Each name must pass both the game's resource lookup and the engine's own clip loader.
        EXPECT_NE(ResourceManager::Instance()->LoadByResName(name, mc::ResourceKind::Clip), nullptr) << name;
        auto clip = mc::AudioClip::Load(name, true);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length, 0.03f) << name;
    }
    EXPECT_FALSE(LogHas("播放失败"));
}

TEST_F(SoundTest, MissingClipIsLoggedAndPlaysNothing) {
    sm->PlayVoice("no such clip");
    // The message carries the missing name, and the failed request must not leave a player marked
    // as playing.
    EXPECT_TRUE(LogHas("播放失败,音频：no such clip不存在..."));
    EXPECT_EQ(sm->PlayingVoices(), 0);
}

TEST_F(SoundTest, TenQuickClicksOverlapOnTenPlayers) {
    // No frame passes between the clicks, so no player can return in time and each click needs one
    // of its own.
    for (int i = 0; i < 10; ++i) sm->PlayVoice(SoundType::button);
    EXPECT_EQ(sm->PlayingVoices(), 10);
    EXPECT_EQ(sm->audioSourcesPoll.size(), 10u);
    // The click lasts well under a second: every player is back in the pool and is reused.
    StepSeconds(0.5f);
    EXPECT_EQ(sm->PlayingVoices(), 0);
    sm->PlayVoice(SoundType::button);
    // The eleventh click finds a free player, so the pool stays at ten.
    EXPECT_EQ(sm->audioSourcesPoll.size(), 10u);
}

TEST_F(SoundTest, PlayerStaysOutOfThePoolWhileTimeStands) {
    sm->PlayVoice(SoundType::button);
    mc::Node* voice = sm->audioSourcesPoll[0]->node();
    // Frames go on running at scale 0, but scaled time does not advance, so the clip's return to
    // the pool is held up.
    mc::Time::timeScale = 0;
    StepSeconds(1.0f);
    EXPECT_TRUE(voice->ActiveSelf()) << "the return waits in scaled time";
    mc::Time::timeScale = 1;
    StepSeconds(0.5f);
    EXPECT_FALSE(voice->ActiveSelf());
}

TEST_F(SoundTest, EffectsOffStartsNewEffectsSilentAndLeavesPlayingOnes) {
    // Keeps player 0 busy, so the click that follows has to start on player 1.
    sm->PlayVoice(SoundType::levelcleared);
    mc::AudioSource* first = sm->audioSourcesPoll[0].get();
    // Passing true flips the stored switch and does not name the new state: the first call leaves
    // VoiceOpen false, the second makes it true again.
    sm->SetSoundOpen(true);
    EXPECT_FALSE(GameRoot::Instance()->LocalData().VoiceOpen);
    sm->PlayVoice(SoundType::button);
    EXPECT_FLOAT_EQ(first->volume, 1.0f);
    EXPECT_FLOAT_EQ(sm->audioSourcesPoll[1]->volume, 0.0f);
    sm->SetSoundOpen(true);
    EXPECT_TRUE(GameRoot::Instance()->LocalData().VoiceOpen);
    EXPECT_FLOAT_EQ(sm->volumes, 1.0f);
}

TEST_F(SoundTest, MusicOffKeepsItsPlaceSilently) {
    mc::AudioSource* bgm = sm->audioSourceBgm;
    EXPECT_EQ(bgm->clip, SoundType::bgmTitle) << "the title plays its music";
    EXPECT_TRUE(bgm->IsPlaying());
    StepSeconds(0.5f);
    // Flips the music switch in the same way. Off means volume 0 on a source that keeps running,
    // so its play position moves on.
    sm->SetBgmOpen(true);
    EXPECT_FLOAT_EQ(bgm->volume, 0.0f);
    EXPECT_TRUE(bgm->IsPlaying());
    StepSeconds(0.5f);
    // Read before the music comes back; a restart would put the position below this value.
    float at = bgm->Time();
    sm->SetBgmOpen(true);
    EXPECT_FLOAT_EQ(bgm->volume, SoundManager::kBgmVolume);
    EXPECT_GE(bgm->Time(), at) << "switching music on again does not restart it";
}

TEST_F(SoundTest, StoredSwitchesApplyOnTheTitleScreen) {
    GameRoot::Instance()->LocalData().musicOpen = false;
    GameRoot::Instance()->LocalData().VoiceOpen = false;
    // The changed switches survive only through the save file, as the reset discards the running
    // root.
    mc::World::Get().Reset();  // the root saves the record as the run ends
    BootTitle();
    ASSERT_FALSE(GameRoot::Instance()->LocalData().musicOpen) << "the record was saved and read back";
    Step(1);
    // Fetched again, because the pointer from SetUp belonged to the world that was reset.
    sm = SoundManager::Instance();
    EXPECT_FLOAT_EQ(sm->audioSourceBgm->volume, 0.0f);
    EXPECT_FLOAT_EQ(sm->volumes, 0.0f);
    EXPECT_TRUE(sm->audioSourceBgm->IsPlaying()) << "switched-off music plays silently";
}
