#pragma once
// Replay: records a run's input to a file and plays it back.
//
// A replay file is text. A header gives what the run started from: the random seed, the local clock,
// the level (0 = from the title), the language, the bot and advert switches, and the save file the
// run read (base64, or "-" when there was none). Then one line per input with the frame it reached
// the game in: pointer presses, moves and releases (reference pixels), the keys, window focus changes
// and the level's script controls (aim, shoot, swap). The last line names the frame the run ended at.
//
//   marblechain-replay 1
//   seed 7
//   now 2026-01-02T10:00:00
//   level 3
//   lang en_US
//   flags autoplay=0|expert|good|casual noad=0 adfail=0
//   save -
//   120 down 320 400
//   121 cmd aim 300 700
//   130 key back
//   140 focus 0
//   end 600
//
// Both runs step the game at the fixed step, so a replay reaches the same state frame for frame.
#include <cstdint>
#include <fstream>
#include <istream>
#include <string>
#include <vector>

#include "engine/Input.h"

class Replay {
public:
    struct Header {
        uint32_t seed = 0;
        std::string now;
        int level = 0;
        std::string lang;
        bool autoplay = false, noAd = false, adFail = false;
        std::string botSkill = "expert";  // the bot's skill when autoplay is on
        bool hasSave = false;
        std::vector<uint8_t> save;
    };
    struct Event {
        enum class Kind { Pointer, Key, Focus, Command } kind;
        long long frame = 0;
        mc::PointerEvent pointer{mc::PointerEvent::Type::Down, {}};
        mc::Key key = mc::Key::Back;
        bool focused = false;
        std::string command;
        std::vector<std::string> args;
    };

    // ---- recording ----
    // Opens the file and writes the header; false with a reason when it cannot be written.
    bool StartRecording(const std::string& path, const Header& header, std::string& error);
    bool Recording() const { return out_.is_open(); }
    // The frame that input arriving from now on reaches.
    void SetFrame(long long frame) { frame_ = frame; }
    void RecordCommand(const std::string& name, const std::vector<std::string>& args);
    // Writes the end line and closes the file; false when writing failed.
    bool FinishRecording(long long endFrame);

    // ---- playing back ----
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, std::string& error);
    const Header& GetHeader() const { return header_; }
    long long EndFrame() const { return end_; }
    const std::vector<Event>& Events() const { return events_; }
    // Hands the game every input of this frame; command runs through runCommand.
    template <class RunCommand>
    bool Feed(long long frame, RunCommand&& runCommand, std::string& error) {
        while (next_ < events_.size() && events_[next_].frame <= frame) {
            const Event& e = events_[next_++];
            Deliver(e);
            if (e.kind == Event::Kind::Command && !runCommand(e.command, e.args, error)) return false;
        }
        return true;
    }

    static std::string Base64(const std::vector<uint8_t>& bytes);
    static bool FromBase64(const std::string& text, std::vector<uint8_t>& out);

private:
    // The header and the input lines; lineNo counts the lines read, why says what is wrong.
    bool ParseHeader(std::istream& in, int& lineNo, std::string& why);
    bool ParseInputs(std::istream& in, int& lineNo, std::string& why);
    void Deliver(const Event& e);
    void Line(const std::string& text);
    static void OnPointer(const mc::PointerEvent& e);
    static void OnKey(mc::Key k);
    static void OnFocus(bool focused);

    std::ofstream out_;
    bool writeFailed_ = false;
    long long frame_ = 0;
    Header header_;
    std::vector<Event> events_;
    size_t next_ = 0;
    long long end_ = -1;
};
