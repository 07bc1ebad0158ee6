/*
 * Turns a run's input into lines of text and such text back into input events. While recording,
 * static observers find the active object through one shared pointer and write each input under
 * the frame number last set. For playback, Load passes the text to Parse, which reads the header,
 * then the inputs, into a list ordered by frame; Deliver later pushes the events into the engine.
 * Writer and parser must agree on words, line order and placeholders, so a change to one needs the
 * same change in the other.
 */
#include "app/Replay.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/Platform.h"
#include "engine/World.h"

namespace {
constexpr const char* kMagic = "marblechain-replay 1";
// A recorded save larger than this is not a save of ours.
constexpr size_t kMaxSave = size_t{16} << 20;
// The observers are plain static functions that carry no object, so they reach the recording
// through this pointer. It is null while nothing records, and a later StartRecording takes it
// over.
Replay* recorder = nullptr;

const char* PointerName(mc::PointerEvent::Type t) {
    switch (t) {
        case mc::PointerEvent::Type::Down:
            return "down";
        case mc::PointerEvent::Type::Move:
            return "move";
        case mc::PointerEvent::Type::Up:
            return "up";
    }
    return "move";
}

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g",
                  static_cast<double>(v));  // enough digits to read back the same float
    return buf;
}

// strtof stops at the first character it cannot use, so the end must be the string's terminator:
// "12.5" passes, while "12x" and the empty string fail.
bool ToFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == 0;
}

bool ToLong(const std::string& s, long long& out) {
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && end && *end == 0;
}

const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
int B64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

// Packs three bytes into 24 bits and writes them as four 6-bit digits, with '=' for digits that
// have no byte behind them. The two bytes 77 and 97 give the digits 19, 22 and 4, so the text is
// "TWE=".
std::string Replay::Base64(const std::vector<uint8_t>& b) {
    std::string s;
    s.reserve((b.size() + 2) / 3 * 4);
    for (size_t i = 0; i < b.size(); i += 3) {
        uint32_t v = static_cast<uint32_t>(b[i]) << 16;
        if (i + 1 < b.size()) v |= static_cast<uint32_t>(b[i + 1]) << 8;
        if (i + 2 < b.size()) v |= b[i + 2];
        s += kB64[(v >> 18) & 63];
        s += kB64[(v >> 12) & 63];
        s += i + 1 < b.size() ? kB64[(v >> 6) & 63] : '=';
        s += i + 2 < b.size() ? kB64[v & 63] : '=';
    }
    return s;
}

// Strict inverse of Base64: a character outside the alphabet, even a space or line break, fails
// the whole text. On such a failure out may already hold the bytes decoded so far. An empty text
// succeeds with no bytes.
bool Replay::FromBase64(const std::string& s, std::vector<uint8_t>& out) {
    out.clear();
    // The size is checked before the reserve, so an oversized text is refused without allocating
    // for it. Padding counts as data here, which makes the limit up to two bytes stricter.
    if (s.size() % 4 != 0 || s.size() / 4 * 3 > kMaxSave) return false;
    out.reserve(s.size() / 4 * 3);
    for (size_t i = 0; i < s.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = s[i + k];
            // Padding only at the very end, and at most two.
            if (c == '=' && i + 4 == s.size() && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            // Once a '=' has been seen no digit may follow, so a last group such as "TW=E" is
            // refused.
            if (pad) return false;
            if ((v[k] = B64Value(c)) < 0) return false;
        }
        const uint32_t n = (static_cast<uint32_t>(v[0]) << 18) | (static_cast<uint32_t>(v[1]) << 12) |
                           (static_cast<uint32_t>(v[2]) << 6) | static_cast<uint32_t>(v[3]);
        out.push_back(static_cast<uint8_t>(n >> 16));
        // Each '=' drops one byte of the group: one leaves two bytes, two leave one.
        if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(n));
    }
    return true;
}

// ---- recording -----------------------------------------------------------------------------------

bool Replay::StartRecording(const std::string& path, const Header& h, std::string& error) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = path + ": cannot write the replay";
        return false;
    }
    header_ = h;
    // ParseHeader expects exactly these lines in exactly this order, beginning with the magic
    // line.
    Line(kMagic);
    Line("seed " + std::to_string(h.seed));
    Line("now " + h.now);
    Line("level " + std::to_string(h.level));
    // An empty language is written as "-", which ParseHeaderField turns back into an empty string.
    Line("lang " + (h.lang.empty() ? std::string("-") : h.lang));
    Line(std::string("flags autoplay=") + (h.autoplay ? h.botSkill : std::string("0")) +
         " noad=" + (h.noAd ? "1" : "0") + " adfail=" + (h.adFail ? "1" : "0"));
    Line("save " + (h.hasSave ? Base64(h.save) : std::string("-")));
    // The observers are hooked up after the header is written, so no input line can land in the
    // middle of it.
    recorder = this;
    mc::Input::SetObserver(&Replay::OnPointer, &Replay::OnKey);
    mc::Platform::focusObserver = &Replay::OnFocus;
    return true;
}

// A failed write is remembered rather than reported here, because the observers have nobody to
// tell; FinishRecording returns the result. Without an open file the call does nothing.
void Replay::Line(const std::string& text) {
    if (!out_.is_open()) return;
    out_ << text << '\n';
    if (!out_) writeFailed_ = true;
}

void Replay::OnPointer(const mc::PointerEvent& e) {
    if (!recorder) return;
    recorder->Line(std::to_string(recorder->frame_) + " " + PointerName(e.type) + " " + Number(e.position.x) +
                   " " + Number(e.position.y));
}

void Replay::OnKey(mc::Key k) {
    if (!recorder) return;
    recorder->Line(std::to_string(recorder->frame_) + " key " + (k == mc::Key::Back ? "back" : "fullscreen"));
}

void Replay::OnFocus(bool focused) {
    if (!recorder) return;
    recorder->Line(std::to_string(recorder->frame_) + " focus " + (focused ? "1" : "0"));
}

// Arguments are joined with spaces and split at whitespace on reading, so an argument must not be
// empty or contain whitespace if it is to come back whole.
void Replay::RecordCommand(const std::string& name, const std::vector<std::string>& args) {
    std::string line = std::to_string(frame_) + " cmd " + name;
    for (auto& a : args) line += " " + a;
    Line(line);
}

// Calling this with no open file succeeds and writes nothing, so a second call is harmless.
bool Replay::FinishRecording(long long endFrame) {
    if (!out_.is_open()) return true;
    Line("end " + std::to_string(endFrame));
    // The observers are removed only if this object still owns them; a recording started later
    // keeps its own.
    if (recorder == this) {
        recorder = nullptr;
        mc::Input::SetObserver(nullptr, nullptr);
        mc::Platform::focusObserver = nullptr;
    }
    // Closing flushes the buffered text and can itself fail, for example on a full disk, so the
    // stream is checked after it.
    out_.close();
    return !writeFailed_ && !out_.fail();
}

// ---- playing back ---------------------------------------------------------------------------------

bool Replay::Load(const std::string& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = path + ": cannot open the replay";
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    if (!Parse(ss.str(), error)) {
        // Parse's error starts with the line number, so the result reads "path:line: reason".
        error = path + ":" + error;
        return false;
    }
    return true;
}

// Clears the previous header, events, read position and end frame first, so one object can parse
// again. After a failure the header and events may be partly filled and should not be played.
bool Replay::Parse(const std::string& text, std::string& error) {
    header_ = Header();
    events_.clear();
    next_ = 0;
    end_ = -1;
    std::istringstream in(text);
    int lineNo = 0;
    std::string why;
    // Both steps advance the same lineNo, so the error names the line last read, counted from the
    // top of the text.
    if (ParseHeader(in, lineNo, why) && ParseInputs(in, lineNo, why)) return true;
    error = std::to_string(lineNo) + ": " + why;
    return false;
}

namespace {

bool ParseFlags(const std::string& v, Replay::Header& h, std::string& why) {
    std::istringstream fs(v);
    std::string flag;
    while (fs >> flag) {
        if (flag == "autoplay=1" || flag == "autoplay=expert" || flag == "autoplay=good" ||
            flag == "autoplay=casual") {
            h.autoplay = true;
            // "autoplay=" is nine characters long, so "autoplay=good" leaves "good"; the bare
            // value 1 means expert.
            h.botSkill = flag == "autoplay=1" ? "expert" : flag.substr(9);
        } else if (flag == "noad=1")
            h.noAd = true;
        else if (flag == "adfail=1")
            h.adFail = true;
        else if (flag != "autoplay=0" && flag != "noad=0" && flag != "adfail=0")
            return why = "unknown flag " + flag, false;
    }
    return true;
}

// One header line's value into h.
bool ParseHeaderField(const std::string& key, const std::string& v, Replay::Header& h, std::string& why) {
    long long n = 0;
    if (key == "seed") {
        // The value is parsed as a 64-bit number and range-checked before the cast, since
        // 4294967296 would otherwise wrap to seed 0.
        if (!ToLong(v, n) || n < 0 || n > 0xFFFFFFFFLL) return why = "seed must be 0 to 4294967295", false;
        h.seed = static_cast<uint32_t>(n);
    } else if (key == "now") {
        h.now = v;
    } else if (key == "level") {
        if (!ToLong(v, n) || n < 0 || n > 100000) return why = "bad level", false;
        h.level = static_cast<int>(n);
    } else if (key == "lang") {
        h.lang = v == "-" ? "" : v;
    } else if (key == "flags") {
        return ParseFlags(v, h, why);
    } else if (key == "save") {
        if (v != "-") {
            if (!Replay::FromBase64(v, h.save)) return why = "the recorded save is not base64", false;
            h.hasSave = true;
        }
    }
    return true;
}

// The input named what with its arguments, at the frame e already holds.
bool ParseInput(const std::string& what, const std::vector<std::string>& args, Replay::Event& e,
                std::string& why) {
    using Kind = Replay::Event::Kind;
    if (what == "down" || what == "move" || what == "up") {
        if (args.size() != 2 || !ToFloat(args[0], e.pointer.position.x) ||
            !ToFloat(args[1], e.pointer.position.y))
            return why = what + " needs X Y", false;
        e.kind = Kind::Pointer;
        e.pointer.type = what == "down" ? mc::PointerEvent::Type::Down
                         : what == "up" ? mc::PointerEvent::Type::Up
                                        : mc::PointerEvent::Type::Move;
    } else if (what == "key") {
        if (args.size() != 1 || (args[0] != "back" && args[0] != "fullscreen"))
            return why = "key needs back or fullscreen", false;
        e.kind = Kind::Key;
        e.key = args[0] == "back" ? mc::Key::Back : mc::Key::Fullscreen;
    } else if (what == "focus") {
        if (args.size() != 1 || (args[0] != "0" && args[0] != "1")) return why = "focus needs 0 or 1", false;
        e.kind = Kind::Focus;
        e.focused = args[0] == "1";
    } else if (what == "cmd") {
        if (args.empty()) return why = "cmd needs a command", false;
        e.kind = Kind::Command;
        e.command = args[0];
        // The first word is the command's name and the rest are its arguments: "cmd aim 300 700"
        // gives aim with 300 and 700. Whether the command exists is not checked here but left to
        // the callback given to Feed.
        e.args.assign(args.begin() + 1, args.end());
    } else {
        return why = "unknown input '" + what + "'", false;
    }
    return true;
}

}  // namespace

bool Replay::ParseHeader(std::istream& in, int& lineNo, std::string& why) {
    std::string line;
    if (!std::getline(in, line) || (++lineNo, line != kMagic)) return why = "not a marblechain replay", false;
    // The header's lines, in their fixed order.
    for (const char* key : {"seed", "now", "level", "lang", "flags", "save"}) {
        if (!std::getline(in, line)) return why = std::string("the header ends before '") + key + "'", false;
        ++lineNo;
        std::istringstream ls(line);
        std::string k, v;
        ls >> k;
        if (k != key) return why = std::string("expected '") + key + "'", false;
        // Takes the rest of the line rather than one word, because the flags value contains
        // spaces. With nothing after the key v stays empty, which is how an empty "now" is read
        // back.
        std::getline(ls >> std::ws, v);
        if (!ParseHeaderField(k, v, header_, why)) return false;
    }
    return true;
}

bool Replay::ParseInputs(std::istream& in, int& lineNo, std::string& why) {
    std::string line;
    long long last = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ls(line);
        std::string first;
        // Blank lines are skipped, even after the end line.
        if (!(ls >> first)) continue;
        if (end_ >= 0) return why = "input after the end line", false;
        long long n = 0;
        if (first == "end") {
            std::string v;
            ls >> v;
            // The run may end on the frame of its last input but not before it.
            if (!ToLong(v, n) || n < last) return why = "bad end frame", false;
            end_ = n;
            continue;
        }
        // Equal frame numbers are allowed and keep their file order; a smaller one is refused
        // because Feed walks the list forward once and relies on the order.
        if (!ToLong(first, n) || n < last) return why = "a line starts with a frame number, in order", false;
        last = n;
        Event e{};
        e.frame = n;
        std::string what;
        ls >> what;
        std::vector<std::string> args;
        for (std::string a; ls >> a;) args.push_back(a);
        if (!ParseInput(what, args, e, why)) return false;
        events_.push_back(std::move(e));
    }
    if (end_ < 0) return why = "the replay has no end line (the recording was cut short)", false;
    return true;
}

// Commands do nothing here: Feed calls this for every event and then passes commands to its own
// callback.
void Replay::Deliver(const Event& e) {
    switch (e.kind) {
        case Event::Kind::Pointer:
            mc::Input::Push(e.pointer);
            break;
        case Event::Kind::Key:
            mc::Input::PushKey(e.key);
            break;
        case Event::Kind::Focus:
            mc::World::Get().SendApplicationFocus(e.focused);
            break;
        case Event::Kind::Command:
            break;
    }
}
