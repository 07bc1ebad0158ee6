// libFuzzer target: the reader of headless input scripts. Read once knowing no commands and once knowing
// the shell's commands; an accepted script runs frame by frame without reading past its commands.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScriptPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    ScriptPlayer any;
    if (!any.Parse(text, "fuzz.txt", error) && error.rfind("fuzz.txt:", 0) != 0) std::abort();

    ScriptPlayer known;
    int ran = 0;
    for (const char* name : {"down", "move", "up", "tap", "probe", "screenshot", "quit", "scene", "aim",
                             "shoot", "swap", "apppause", "appfocus"})
        known.On(name, [&ran](const ScriptPlayer::Command& c, std::string& why) {
            ++ran;
            if (c.args.size() > 2) return why = "too many", false;
            return true;
        });
    if (!known.Parse(text, "fuzz.txt", error)) {
        if (error.rfind("fuzz.txt:", 0) != 0) std::abort();
        return 0;
    }
    long long last = known.LastFrame();
    for (long long frame = 0; frame <= last && frame < 64; ++frame)
        if (!known.RunFrame(frame, error)) break;
    if (ran > static_cast<int>(known.Commands().size())) std::abort();
    return 0;
}
