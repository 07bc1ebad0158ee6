#pragma once
// Engine log: ordinary messages, warnings and errors to stderr, with a capture hook for tests.
#include <functional>
#include <string>
#include <vector>

namespace mc {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(const std::string& msg) { Write(LogLevel::Info, msg); }
    static void Warning(const std::string& msg) { Write(LogLevel::Warning, msg); }
    static void Error(const std::string& msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, const std::string& msg);

    // Echo to stderr (on by default; MC_QUIET=1 turns ordinary messages off).
    static void SetEcho(bool on);
    // Every message is also kept in memory while capture is on, for tests and state dumps.
    static void SetCapture(bool on);
    static const std::vector<std::pair<LogLevel, std::string>>& Captured();
    static void ClearCaptured();
    static bool Contains(const std::string& needle);
    // Optional extra sink (the desktop shell mirrors errors into a file).
    static void SetSink(std::function<void(LogLevel, const std::string&)> sink);
};

}  // namespace mc
