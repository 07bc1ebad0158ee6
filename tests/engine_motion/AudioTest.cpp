/*
 * Checks how clip lengths are read from Ogg and WAV headers, and how long sources play on each
 * audio back end. The helpers build the files byte by byte, so the expected lengths follow from
 * numbers in the test. One test hands such bytes straight to AudioClip::ReadLength; the fixture
 * writes one to a resource folder, where sources find it by name. CheckTiming holds the timing
 * rules, and the headless, SDL and fallback tests each run it after their own Audio::Init. Time is
 * simulated, with 120 steps to the second.
 */
#include <cstdint>
#include <cstdlib>
#include <string>

#include "MotionFixture.h"
#include "TempResources.h"
#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace mc::test {
namespace {

// Appends v with its lowest byte first, as Ogg and WAV store numbers: 312 in two bytes becomes
// 0x38, 0x01. More than 8 bytes may be asked for, and the rest are zeros; shifting a 64-bit value
// by 64 or more would be undefined.
void Put(std::string& s, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(i < 8 ? static_cast<char>((v >> (8 * i)) & 0xff) : 0);
}

// Builds one page: a fixed header, the table of segment sizes, then the body. The granule is the
// sample position at the end of the page, which is what the length is computed from. The table
// size is stored in a single byte, so a body may have at most 65,024 bytes.
std::string OggPage(uint64_t granule, uint32_t serial, uint32_t seq, const std::string& body) {
    std::string p = "OggS";
    p.push_back(0);  // version
    // The flag 2 marks the first page of a stream.
    p.push_back(seq == 0 ? 2 : 0);
    Put(p, granule, 8);
    Put(p, serial, 4);
    Put(p, seq, 4);
    Put(p, 0, 4);  // checksum (not checked)
    std::string segs;
    size_t left = body.size();
    // A size of 255 means that the packet goes on, and a smaller one ends it. 300 bytes give 255
    // and 45; exactly 255 give 255 and 0; an empty body gives a single 0, hence the test at the
    // bottom of the loop.
    do {
        size_t n = left > 255 ? 255 : left;
        segs.push_back(static_cast<char>(n));
        left -= n;
        if (n < 255) break;
    } while (true);
    p.push_back(static_cast<char>(segs.size()));
    return p + segs + body;
}

// The first packet of a Vorbis stream, with channel count and sample rate at their fixed places.
// The parts add up to the required 30 bytes: 7 + 4 + 1 + 4 + 12 + 1 + 1.
std::string VorbisId(uint32_t rate, uint8_t channels) {
    std::string b = "\x01vorbis";
    Put(b, 0, 4);
    b.push_back(static_cast<char>(channels));
    Put(b, rate, 4);
    Put(b, 0, 12);
    b.push_back(static_cast<char>(0xb8));
    b.push_back(1);
    return b;
}

// A 44-byte header for 16-bit samples, followed by silence. The length is dataBytes / (rate x
// channels x 2), so 8000 bytes at 8000 Hz mono are 0.5 s. A nonzero declared value goes into the
// data header in place of the true size, to imitate a file that claims more than it holds.
std::string Wav(uint32_t rate, uint16_t channels, uint32_t dataBytes, uint32_t declared = 0) {
    std::string w = "RIFF";
    Put(w, 36 + dataBytes, 4);
    w += "WAVEfmt ";
    Put(w, 16, 4);
    Put(w, 1, 2);
    Put(w, channels, 2);
    Put(w, rate, 4);
    Put(w, rate * channels * 2, 4);
    Put(w, channels * 2, 2);
    Put(w, 16, 2);
    w += "data";
    Put(w, declared ? declared : dataBytes, 4);
    w += std::string(dataBytes, '\0');
    return w;
}

TEST(AudioClipLength, ReadsOggAndWavHeadersDefensively) {
    const std::string id = OggPage(0, 77, 0, VorbisId(44100, 2));
    const std::string comments = OggPage(0, 77, 1, std::string(300, 'c'));
    // With 44,100 samples a second, a last granule of 22050 means 0.5 s, and 66150 below means 1.5
    // s.
    const std::string audio1 = OggPage(22050, 77, 2, std::string(100, 'a'));
    const std::string audio2 = OggPage(66150, 77, 3, std::string(100, 'a'));
    // Has another serial number. If its granule were counted, the clip would seem to last over 22
    // s.
    const std::string otherStream = OggPage(999999, 5, 4, std::string(10, 'x'));
    std::string opus = "OpusHead";
    opus.push_back(1);
    opus.push_back(1);
    // The pre-skip is taken off the last granule: (48312 - 312) / 48000 = 1 s.
    Put(opus, 312, 2);
    Put(opus, 48000, 4);
    Put(opus, 0, 3);
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        float seconds;
    };
    // A page cut short is not counted, so the page before it sets the length. A WAV size past the
    // end is limited to the bytes present: 4000 / 16000 = 0.25 s. A known codec without audio is a
    // success of length 0, unlike unknown data. Literals with zero bytes inside need their length
    // spelled out, or the string would stop at the first zero.
    const Case cases[] = {
        {"vorbis", id + comments + audio1 + audio2, true, 1.5f},
        {"vorbis with another stream", id + audio1 + otherStream + audio2, true, 1.5f},
        {"cut in the last page", id + audio1 + audio2.substr(0, audio2.size() - 20), true, 0.5f},
        {"garbage between pages", id + "junkOgXX" + audio1, true, 0.5f},
        {"opus with pre-skip", OggPage(0, 1, 0, opus) + OggPage(48312, 1, 1, "z"), true, 1.0f},
        {"no audio pages", id, true, 0.0f},
        {"not a codec", OggPage(0, 1, 0, "hello world, not vorbis") + audio1, false, 0},
        {"header only", std::string("OggS\0\0", 6), false, 0},
        {"wav", Wav(8000, 1, 8000), true, 0.5f},
        {"wav stereo", Wav(22050, 2, 88200), true, 1.0f},
        {"wav data size past the end", Wav(8000, 1, 4000, 1000000), true, 0.25f},
        {"wav without fmt", std::string("RIFF\0\0\0\0WAVEdata\4\0\0\0abcd", 24), false, 0},
        {"wav fmt cut short", Wav(8000, 1, 0).substr(0, 30), false, 0},
        {"empty", "", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float s = -1;
        int f = 0, ch = 0;
        EXPECT_EQ(AudioClip::ReadLength(c.bytes, s, f, ch), c.ok);
        if (c.ok) {
            EXPECT_NEAR(s, c.seconds, 1e-6f);
        }
    }
}

class AudioTest : public MotionTest {
protected:
    TempResources res{"audio"};
    void SetUp() override {
        MotionTest::SetUp();
        res.Write("clips/beep.wav", Wav(8000, 1, 8000));  // 0.5 s
        // Begins like an Ogg page but has no usable header, so the name is found and the reading
        // fails.
        res.Write("clips/bad.ogg", "OggS nonsense");
        res.Index();
        Resources::Cache<AudioClip>().clear();
    }
    void TearDown() override {
        MotionTest::TearDown();
        // The tests choose their back end through Init, so it is shut down here before the next
        // one chooses. Clips carry handles made for playing, which is why the cache is emptied as
        // well.
        Audio::Shutdown();
        Resources::Cache<AudioClip>().clear();
    }

    // The timing every back end shares.
    void CheckTiming() {
        Node* n = Node::Create("AudioSourceVoice");
        auto* src = n->AddComponent<AudioSource>();
        src->SetClip("beep");
        EXPECT_FLOAT_EQ(src->ClipLength(), 0.5f);
        src->Play();
        EXPECT_TRUE(src->IsPlaying());
        Time::timeScale = 0;  // sounds go on under a paused game
        // The clip lasts 60 steps: after 59 it still plays, and the next one ends it.
        Step(59);
        EXPECT_TRUE(src->IsPlaying());
        EXPECT_NEAR(src->Time(), 59.0f / 120.0f, 1e-4f);
        Step();
        EXPECT_FALSE(src->IsPlaying());
        Time::timeScale = 1;

        // Looping keeps going; pause holds the time; disabling stops.
        src->loop = true;
        src->Play();
        // More than two rounds of 60 steps, so a source that ignored loop would have stopped by
        // now.
        Step(130);
        EXPECT_TRUE(src->IsPlaying());
        src->Pause();
        float t = src->Time();
        Step(20);
        EXPECT_FALSE(src->IsPlaying());
        EXPECT_TRUE(src->IsPaused());
        EXPECT_EQ(src->Time(), t);
        src->UnPause();
        Step();
        EXPECT_TRUE(src->IsPlaying());
        n->SetActive(false);
        EXPECT_FALSE(src->IsPlaying());
        // Coming back does not resume the sound, although loop is still set.
        n->SetActive(true);
        EXPECT_FALSE(src->IsPlaying());

        // Several at once, each on its own clock.
        src->loop = false;
        // Started 30 steps after src, so src ends at step 60 and this one at step 90.
        auto* other = Node::Create("Other")->AddComponent<AudioSource>();
        other->SetClip("beep");
        src->Play();
        Step(30);
        other->Play();
        Step(30);
        EXPECT_FALSE(src->IsPlaying());
        EXPECT_TRUE(other->IsPlaying());
        Step(30);
        EXPECT_FALSE(other->IsPlaying());
    }
};

TEST_F(AudioTest, HeadlessKeepsTheClipsTiming) {
    Audio::Init(true);
    ASSERT_TRUE(Audio::IsHeadless());
    CheckTiming();
}

TEST_F(AudioTest, SdlBackEndOnTheDummyDriverKeepsTheSameTiming) {
    // SDL reads the variable when it opens a device, so it has to be set before Init. A driver
    // chosen from outside is kept.
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::Init(false);  // falls back to headless (logged) if no driver opens
    if (!Audio::IsHeadless()) {
        auto clip = AudioClip::Load("beep");
        ASSERT_TRUE(clip);
        Audio::Voice v = Audio::Play(*clip, false, 0.5f);
        EXPECT_GE(v.channel, 0);  // decoded and on a mixer channel
        EXPECT_FALSE(Audio::IsStreaming(v));
        // Stop also clears the handle it is given, so the voice tests false afterwards.
        Audio::Stop(v);
        EXPECT_FALSE(v);
        // A looping clip streams from its file (not decoded whole); a second one meanwhile is decoded
        // onto a channel; once the first stops, the stream is free again.
        Audio::Voice music = Audio::Play(*clip, true, 0.5f);
        EXPECT_TRUE(Audio::IsStreaming(music));
        Audio::Voice second = Audio::Play(*clip, true, 0.5f);
        EXPECT_TRUE(second);
        EXPECT_FALSE(Audio::IsStreaming(second));
        Audio::Pause(music);
        Audio::SetVolume(music, 0.2f);
        Audio::Resume(music);
        Audio::Stop(music);
        EXPECT_FALSE(Audio::IsStreaming(music));
        Audio::Stop(second);
        Audio::Voice again = Audio::Play(*clip, true, 0.5f);
        EXPECT_TRUE(Audio::IsStreaming(again));
        Audio::FreeClip(*clip);  // stops the stream it plays
        EXPECT_FALSE(Audio::IsStreaming(again));
        EXPECT_EQ(clip->music, nullptr);
        EXPECT_EQ(clip->chunk, nullptr);
        // The clip behind this voice has already been freed, so Stop has to accept a voice whose
        // sound is gone.
        Audio::Stop(again);
    }
    CheckTiming();
}

TEST_F(AudioTest, NoSoundDeviceFallsBackToHeadless) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv runs, because the pointer from getenv may no longer be valid after it.
    // From then on the pointer is only tested for null.
    std::string saved = was ? was : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Log::SetCapture(true);
    Log::ClearCaptured();
    Audio::Init(false);
    EXPECT_TRUE(Audio::IsHeadless());
    EXPECT_TRUE(Log::Contains("running without sound"));
    Log::SetCapture(false);
    // The environment is shared by the whole process. A variable that was unset is removed again,
    // not left as an empty string.
    if (was)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    CheckTiming();
}

TEST_F(AudioTest, MissingOrUnreadableClipsPlayNothing) {
    Log::SetCapture(true);
    Log::ClearCaptured();
    auto* src = Node::Create("n")->AddComponent<AudioSource>();
    src->SetClip("nothing");
    src->Play();
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_TRUE(Log::Contains("nothing"));
    src->SetClip("bad");
    // This name is found, unlike "nothing", but no length can be read from the file: the clip
    // counts as 0 s long and the log names the file.
    EXPECT_EQ(src->ClipLength(), 0.0f);
    EXPECT_TRUE(Log::Contains("bad.ogg"));
    src->Play();
    Step();
    EXPECT_FALSE(src->IsPlaying());
    Log::SetCapture(false);
}

TEST_F(AudioTest, ReadsTheLengthOfARealOggFile) {
    // The output is discarded because only the exit status matters: without the tool there is no
    // file to read, so the test is skipped, not failed.
    if (std::system("command -v sox > /dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    const std::string out = res.Path("clips/tone.ogg");
    ASSERT_EQ(std::system(("sox -n -r 44100 -c 1 '" + out + "' synth 0.75 sine 440 2> /dev/null").c_str()),
              0);
    // The file was made after SetUp had indexed the folder, so its name is unknown until the
    // folder is indexed again.
    res.Index();
    auto clip = AudioClip::Load("tone");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length, 0.75f, 1e-3f);
    EXPECT_EQ(clip->frequency, 44100);
    EXPECT_EQ(clip->channels, 1);
}

}  // namespace
}  // namespace mc::test
