#pragma once
// SpecialKindInfo: what the level screens tell the player about the special kinds of a level: which
// kinds a level holds (each once; thunder balls match like plain balls and are no special to learn),
// their text keys (a name and a one-line rule; the picture is the ball's own sprite, named like the
// kind), and which of them a level brings in for the first time. "First" is read from the level files
// themselves, so moving an introduction in the level table moves its "new" badge and its card.
#include <string>
#include <vector>

struct GameLevelConfig;

class SpecialKindInfo {
public:
    // The kinds placed in the queue, then the timed buffs it hands out, in the order the file names them.
    static std::vector<std::string> KindsOf(const GameLevelConfig& config);
    // The kinds of `level` that no lower adventure level holds (none for the endless mode or a level
    // without a file).
    static std::vector<std::string> IntroducedOn(int level);
    // Text keys of a kind's name and rule; "" for a kind without them.
    static std::string NameKey(const std::string& kind);
    static std::string RuleKey(const std::string& kind);
};
