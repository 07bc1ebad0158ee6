#pragma once
// Timed input for headless runs: one command per line, "FRAME command args", '#' starts a comment.
// Pointer commands: down X Y, move X Y, up X Y, tap X Y (reference-screen pixels, origin bottom left);
// probe X Y (prints what a tap there hits), screenshot FILE, scene NAME, quit; and the level's: aim X Y,
// aimworld X Y, shoot, swap, dump FILE.
#include <functional>
#include <map>
#include <string>
#include <vector>

class ScriptPlayer {
public:
    struct Command {
        long long frame;
        std::string name;
        std::vector<std::string> args;
        int line;
    };
    using Handler = std::function<bool(const Command&, std::string& error)>;

    // False with "FILE:LINE: reason" on a malformed script.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, const std::string& name, std::string& error);
    void On(const std::string& command, Handler h) { handlers_[command] = std::move(h); }
    bool Knows(const std::string& command) const { return handlers_.count(command) != 0; }
    // Runs the commands of this frame; false (with error) when one fails.
    bool RunFrame(long long frame, std::string& error);
    long long LastFrame() const { return commands_.empty() ? -1 : commands_.back().frame; }
    const std::vector<Command>& Commands() const { return commands_; }

private:
    std::vector<Command> commands_;
    size_t next_ = 0;
    std::string name_;
    std::map<std::string, Handler> handlers_;
};
