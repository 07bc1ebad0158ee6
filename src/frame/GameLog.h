#pragma once
// The game's log switch: ordinary, warning and error messages, all written only while `log` is on.
#include <string>

class GameLog {
public:
    static inline bool log = true;
    static void PrintCom(const std::string& content);
    static void PrintWarning(const std::string& content);
    static void PrintError(const std::string& content);
};
