// libFuzzer target for the replay file reader and the settings file reader: both survive every input;
// what the replay reader accepts is ordered by frame and ends at or after its last input, and the
// settings that any text leaves behind write out and read back to the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Replay.h"
#include "frame/GameSettings.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Replay replay;
    std::string error;
    if (replay.Parse(text, error)) {
        long long last = 0;
        for (const auto& e : replay.Events()) {
            Check(e.frame >= last);
            last = e.frame;
        }
        Check(replay.EndFrame() >= last);
        const auto& save = replay.GetHeader().save;
        std::vector<uint8_t> again;
        Check(Replay::FromBase64(Replay::Base64(save), again) && again == save);
    }

    GameSettings& s = GameSettings::Instance();
    s.colorBlind = false;
    s.aimGuide = true;
    s.window = {};
    s.FromJson(text);
    const bool cb = s.colorBlind, ag = s.aimGuide;
    const GameSettings::WindowPlace w = s.window;
    const std::string once = s.ToJson();
    s.FromJson(once);
    Check(s.colorBlind == cb && s.aimGuide == ag && s.window.x == w.x && s.window.y == w.y &&
          s.window.w == w.w && s.window.h == w.h && s.window.fullscreen == w.fullscreen);
    Check(s.ToJson() == once);
    return 0;
}
