#pragma once
// LevelRules: the rules a level's configuration and path keep, in one place for the level tool
// (mctool levels), the editor and the game's level reader. Every rule has a severity:
//  - Error: the game cannot play the level as meant (a chain that runs backwards, a path without
//    length, a queue of a million balls). The game refuses the file with the rule's words, the tool
//    refuses the row, the editor's panel refuses the value.
//  - Design: the file plays, but not as the level table means it (dragonflies on a clear-all level,
//    two specials at one queue place, a track that runs under the HUD). The tool refuses the row, the
//    editor lists it beside its field and warns when it saves, and the game plays the file as it
//    stands and logs a warning, so the file's own meaning (the first claim of a place wins, an empty
//    time holds out 60 s) is kept.
// Ranges() is the one table of every field's range: the panel shows it, the messages quote it.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "frame/GameLevelConfig.h"
#include "track/PathRules.h"

class LevelRules {
public:
    // Level numbers: the adventure 1..kLastAdventureLevel, the endless level, and new levels up to
    // kMaxLevel that the editor makes (they play with --level and in the editor, not on the map).
    static constexpr int kLastAdventureLevel = 100;
    static constexpr int kEndlessLevel = 9999;
    static constexpr int kMaxLevel = 99999;
    static constexpr int kFixedQueueLevels = 3;   // levels 1..3 play the fixed queue ballColor
    static constexpr float kMaxCoordinate = 100;  // a path point or the shooter, in world units
    static constexpr float kMinTrackLength = 1;   // a track shorter than this has no room for a ball

    enum class Severity { Error, Design };
    enum class Kind { Whole, Decimal, Positions, Digits, Text };
    struct Range {
        const char* field;    // the key the editor, its scripts and the messages use
        const char* name;     // a plain name for people ("vines")
        const char* meaning;  // one line: what it does
        Kind kind;
        double min, max;  // a whole, decimal or count value; a position; a digit
        // Error when the game would not play a value outside (a speed, a queue length); Design when
        // only the table's sense is broken (a star score, the background number).
        Severity outside;
    };
    // Every configuration field: colours, balls, speed, goal and its time and dragonflies, the fixed
    // queue, the five run weights, the stars, each special kind, the background and the label.
    static const std::vector<Range>& Ranges();
    static const Range* FindRange(const std::string& field);
    // "1-4", "0.1-5".
    static std::string RangeText(const Range& range);
    // "" when v lies in range, else "<field> must be <range>, got <v>".
    static std::string OutOfRange(const Range& range, double v);

    // The placed special kinds and the timed buffs, in the table's order.
    static const std::vector<std::string>& PlacedKinds();
    static const std::vector<std::string>& BuffKinds();

    struct Problem {
        Severity severity;
        std::string field;  // a key of Ranges(), or "level", "path", "shooter"
        std::string text;   // the rule's words, without the file or cell
    };
    struct Report {
        std::vector<Problem> problems;
        bool Ok() const { return problems.empty(); }
        // No Error: the game plays it.
        bool Playable() const;
        // The first problem of that severity ("" when none).
        std::string First(Severity severity) const;
        // Every problem of a field.
        std::vector<Problem> Of(const std::string& field) const;
    };

    static bool IsLevelNumber(int level) { return level >= 1 && level <= kMaxLevel; }

    // The configuration of level, field by field and across fields.
    static Report CheckConfig(const GameLevelConfig& config, int level);
    // Whether the control points make a track at all (Errors only): enough points, finite and near the
    // field, some length.
    static Report CheckPath(const std::vector<mc::Vec3>& controls);
    // The whole level: its configuration, its path, and the path rules as Design problems.
    static Report Check(const GameLevelConfig& config, const std::vector<mc::Vec3>& controls, int level);
    // The path rules' findings as Design problems of "path" and "shooter".
    static void AddPathRules(const PathRules::Report& rules, Report& out);
};
