/*
 * Reads a text script of frame-stamped commands and runs each through the handler registered under
 * its name. Load passes the file's text to Parse, which builds a list sorted by frame; RunFrame
 * then advances next_ through it as frames go by. Errors name the script and the line.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <fstream>
#include <sstream>

bool ScriptPlayer::Load(const std::string& path, std::string& error) {
    std::ifstream f(path);
    if (!f) {
        error = path + ": cannot open script";
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str(), path, error);
}

bool ScriptPlayer::Parse(const std::string& text, const std::string& name, std::string& error) {
    name_ = name;
    commands_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // A '#' starts a comment anywhere on the line, so arguments cannot contain one.
        if (auto h = line.find('#'); h != std::string::npos) line.resize(h);
        std::istringstream ls(line);
        std::string frameText;
        if (!(ls >> frameText)) continue;
        Command c;
        c.line = lineNo;
        char* end = nullptr;
        c.frame = std::strtoll(frameText.c_str(), &end, 10);
        if (!end || *end || c.frame < 0) {
            error = name + ":" + std::to_string(lineNo) + ": a line starts with a frame number";
            return false;
        }
        if (!(ls >> c.name)) {
            error = name + ":" + std::to_string(lineNo) + ": command missing after the frame number";
            return false;
        }
        std::string arg;
        while (ls >> arg) c.args.push_back(arg);
        commands_.push_back(std::move(c));
    }
    // Lines may be written in any frame order; the stable sort keeps commands of the same frame in
    // file order.
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });
    // Names are checked only if handlers are already registered; otherwise an unknown command
    // surfaces in RunFrame.
    for (auto& c : commands_)
        if (!handlers_.empty() && !Knows(c.name)) {
            error = name + ":" + std::to_string(c.line) + ": unknown command '" + c.name + "'";
            return false;
        }
    return true;
}

bool ScriptPlayer::RunFrame(long long frame, std::string& error) {
    // Using <= also runs commands whose frame was skipped: after frame 10, a call for 12 still
    // runs those of 11.
    while (next_ < commands_.size() && commands_[next_].frame <= frame) {
        const Command& c = commands_[next_++];
        auto it = handlers_.find(c.name);
        if (it == handlers_.end()) {
            error = name_ + ":" + std::to_string(c.line) + ": unknown command '" + c.name + "'";
            return false;
        }
        std::string why;
        if (!it->second(c, why)) {
            error = name_ + ":" + std::to_string(c.line) + ": " + c.name + ": " + why;
            return false;
        }
    }
    return true;
}
