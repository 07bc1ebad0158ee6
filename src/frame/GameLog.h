#pragma once
// The game's log switch: ordinary and error messages, both written only while `log` is on.
#include <string>

class GameLog {
public:
    static inline bool log = true;
    static void PrintCom(const std::string& content);
    static void PrintError(const std::string& content);
};
