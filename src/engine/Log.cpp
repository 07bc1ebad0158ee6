/*
 * Sends each message to up to three independent outputs, stderr, an in-memory list and a sink, all
 * switched through one shared state.
 */
#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>

namespace mc {
namespace {
struct LogState {
    bool echo = true;
    // Read once, when the state is built; any value of MC_QUIET, even an empty one, mutes Info.
    bool echoInfo = std::getenv("MC_QUIET") == nullptr;
    bool capture = false;
    std::vector<std::pair<LogLevel, std::string>> captured;
    std::function<void(LogLevel, const std::string&)> sink;
};
// Built on the first call, so logging also works from another file's static initialisers.
LogState& S() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Write(LogLevel level, const std::string& msg) {
    auto& s = S();
    if (s.echo && (level != LogLevel::Info || s.echoInfo)) {
        const char* tag = level == LogLevel::Error     ? "error: "
                          : level == LogLevel::Warning ? "warning: "
                                                       : "";
        std::fprintf(stderr, "%s%s\n", tag, msg.c_str());
    }
    if (s.capture) s.captured.emplace_back(level, msg);
    if (s.sink) s.sink(level, msg);
}
void Log::SetEcho(bool on) {
    S().echo = on;
}
void Log::SetCapture(bool on) {
    S().capture = on;
}
const std::vector<std::pair<LogLevel, std::string>>& Log::Captured() {
    return S().captured;
}
void Log::ClearCaptured() {
    S().captured.clear();
}
// Searches captured messages only, so text logged while capture was off is not found.
bool Log::Contains(const std::string& needle) {
    for (auto& [lvl, m] : S().captured)
        if (m.find(needle) != std::string::npos) return true;
    return false;
}
void Log::SetSink(std::function<void(LogLevel, const std::string&)> sink) {
    S().sink = std::move(sink);
}

}  // namespace mc
