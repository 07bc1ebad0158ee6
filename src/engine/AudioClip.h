#pragma once
// A sound clip loaded by name from the resources (res/clips/NAME.ogg or .wav). Its length is read
// from the file itself (Ogg page granule positions, or the WAV header), so it is known the same way
// with or without a sound device. The decoded sound is loaded by the SDL back end on first play.
#include <memory>
#include <string>

namespace mc {

class AudioClip {
public:
    std::string name;
    std::string path;
    float length = 0;  // seconds
    int frequency = 0;
    int channels = 0;

    // Cached by name; nullptr when there is no such clip (logged by the resources). A clip whose
    // length cannot be read still loads, with length 0 and a warning naming the file.
    static std::shared_ptr<AudioClip> Load(const std::string& name, bool quiet = false);

    // Length from file bytes; false when the bytes are not a readable Ogg Vorbis/Opus or WAV stream.
    static bool ReadLength(const std::string& bytes, float& seconds, int& frequency, int& channels);
    static bool ReadOggLength(const std::string& bytes, float& seconds, int& frequency, int& channels);
    static bool ReadWavLength(const std::string& bytes, float& seconds, int& frequency, int& channels);

    // Back end data (the decoded chunk, or the stream of a looping clip); owned by the back end.
    void* chunk = nullptr;
    void* music = nullptr;
    ~AudioClip();
};

}  // namespace mc
