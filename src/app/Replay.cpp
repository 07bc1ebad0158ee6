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

bool Replay::FromBase64(const std::string& s, std::vector<uint8_t>& out) {
    out.clear();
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
            if (pad) return false;
            if ((v[k] = B64Value(c)) < 0) return false;
        }
        const uint32_t n = (static_cast<uint32_t>(v[0]) << 18) | (static_cast<uint32_t>(v[1]) << 12) |
                           (static_cast<uint32_t>(v[2]) << 6) | static_cast<uint32_t>(v[3]);
        out.push_back(static_cast<uint8_t>(n >> 16));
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
    Line(kMagic);
    Line("seed " + std::to_string(h.seed));
    Line("now " + h.now);
    Line("level " + std::to_string(h.level));
    Line("lang " + (h.lang.empty() ? std::string("-") : h.lang));
    Line(std::string("flags autoplay=") + (h.autoplay ? h.botSkill : std::string("0")) +
         " noad=" + (h.noAd ? "1" : "0") + " adfail=" + (h.adFail ? "1" : "0"));
    Line("save " + (h.hasSave ? Base64(h.save) : std::string("-")));
    recorder = this;
    mc::Input::SetObserver(&Replay::OnPointer, &Replay::OnKey);
    mc::Platform::focusObserver = &Replay::OnFocus;
    return true;
}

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

void Replay::RecordCommand(const std::string& name, const std::vector<std::string>& args) {
    std::string line = std::to_string(frame_) + " cmd " + name;
    for (auto& a : args) line += " " + a;
    Line(line);
}

bool Replay::FinishRecording(long long endFrame) {
    if (!out_.is_open()) return true;
    Line("end " + std::to_string(endFrame));
    if (recorder == this) {
        recorder = nullptr;
        mc::Input::SetObserver(nullptr, nullptr);
        mc::Platform::focusObserver = nullptr;
    }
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
        error = path + ":" + error;
        return false;
    }
    return true;
}

bool Replay::Parse(const std::string& text, std::string& error) {
    header_ = Header();
    events_.clear();
    next_ = 0;
    end_ = -1;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = std::to_string(lineNo) + ": " + why;
        return false;
    };
    // The header, in its fixed order.
    const char* const keys[] = {"seed", "now", "level", "lang", "flags", "save"};
    if (!std::getline(in, line) || (++lineNo, line != kMagic)) return fail("not a marblechain replay");
    for (const char* key : keys) {
        if (!std::getline(in, line)) return fail(std::string("the header ends before '") + key + "'");
        ++lineNo;
        std::istringstream ls(line);
        std::string k, v;
        ls >> k;
        if (k != key) return fail(std::string("expected '") + key + "'");
        std::getline(ls >> std::ws, v);
        long long n = 0;
        if (k == "seed") {
            if (!ToLong(v, n) || n < 0 || n > 0xFFFFFFFFLL) return fail("seed must be 0 to 4294967295");
            header_.seed = static_cast<uint32_t>(n);
        } else if (k == "now") {
            header_.now = v;
        } else if (k == "level") {
            if (!ToLong(v, n) || n < 0 || n > 100000) return fail("bad level");
            header_.level = static_cast<int>(n);
        } else if (k == "lang") {
            header_.lang = v == "-" ? "" : v;
        } else if (k == "flags") {
            std::istringstream fs(v);
            std::string flag;
            while (fs >> flag) {
                if (flag == "autoplay=1" || flag == "autoplay=expert" || flag == "autoplay=good" ||
                    flag == "autoplay=casual") {
                    header_.autoplay = true;
                    header_.botSkill = flag == "autoplay=1" ? "expert" : flag.substr(9);
                } else if (flag == "noad=1")
                    header_.noAd = true;
                else if (flag == "adfail=1")
                    header_.adFail = true;
                else if (flag != "autoplay=0" && flag != "noad=0" && flag != "adfail=0")
                    return fail("unknown flag " + flag);
            }
        } else if (k == "save") {
            if (v != "-") {
                if (!FromBase64(v, header_.save)) return fail("the recorded save is not base64");
                header_.hasSave = true;
            }
        }
    }
    long long last = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ls(line);
        std::string first;
        if (!(ls >> first)) continue;
        if (end_ >= 0) return fail("input after the end line");
        long long n = 0;
        if (first == "end") {
            std::string v;
            ls >> v;
            if (!ToLong(v, n) || n < last) return fail("bad end frame");
            end_ = n;
            continue;
        }
        if (!ToLong(first, n) || n < last) return fail("a line starts with a frame number, in order");
        last = n;
        Event e{};
        e.frame = n;
        std::string what;
        ls >> what;
        std::vector<std::string> args;
        for (std::string a; ls >> a;) args.push_back(a);
        if (what == "down" || what == "move" || what == "up") {
            if (args.size() != 2 || !ToFloat(args[0], e.pointer.position.x) ||
                !ToFloat(args[1], e.pointer.position.y))
                return fail(what + " needs X Y");
            e.kind = Event::Kind::Pointer;
            e.pointer.type = what == "down" ? mc::PointerEvent::Type::Down
                             : what == "up" ? mc::PointerEvent::Type::Up
                                            : mc::PointerEvent::Type::Move;
        } else if (what == "key") {
            if (args.size() != 1 || (args[0] != "back" && args[0] != "fullscreen"))
                return fail("key needs back or fullscreen");
            e.kind = Event::Kind::Key;
            e.key = args[0] == "back" ? mc::Key::Back : mc::Key::Fullscreen;
        } else if (what == "focus") {
            if (args.size() != 1 || (args[0] != "0" && args[0] != "1")) return fail("focus needs 0 or 1");
            e.kind = Event::Kind::Focus;
            e.focused = args[0] == "1";
        } else if (what == "cmd") {
            if (args.empty()) return fail("cmd needs a command");
            e.kind = Event::Kind::Command;
            e.command = args[0];
            e.args.assign(args.begin() + 1, args.end());
        } else {
            return fail("unknown input '" + what + "'");
        }
        events_.push_back(std::move(e));
    }
    if (end_ < 0) return fail("the replay has no end line (the recording was cut short)");
    return true;
}

bool Replay::Deliver(const Event& e, std::string& error) {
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
    return true;
}
