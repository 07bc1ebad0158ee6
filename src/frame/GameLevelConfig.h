#pragma once
// The configuration of one level, the text resource "LevelData" + level number: its goal, its ball
// queue (a fixed colour text or a generated one), its special balls, the run-length weights, the
// shooter's place, the star scores and the chain speed. Numbers that the designers write as text stay
// text in the record; the readers below turn them into numbers. ParseGameLevelConfig checks every one
// of them up front, so that the generator, the path controller and the HUD can read a parsed record
// without failing. Records of the same file: LevelScore, SpecialBall, BallContinueNum.
#include <string>
#include <vector>

#include "frame/LevelPos.h"

// Scores at which the first, second and third star are reached (decimal numbers as text).
struct LevelScore {
    std::string one;
    std::string two;
    std::string three;

    bool operator==(const LevelScore&) const = default;
};

// One special-ball entry: a placed kind with its queue positions, or a timed buff with its count.
struct SpecialBall {
    int totalCount = 0;    // not read
    std::string ballName;  // a BallSpecialType member name
    std::string ballPos;   // "4/9-1": only the part before the first "-" counts

    bool operator==(const SpecialBall&) const = default;
};

// The weight of one run length of a generated queue.
struct BallContinueNum {
    std::string num;    // run length "1" to "5"
    std::string gailv;  // weight, decimal integer

    bool operator==(const BallContinueNum&) const = default;
};

struct GameLevelConfig {
    int level = 0;                 // not read
    std::string levelDiffcultNum;  // difficulty label, not read
    int ballNum = 0;               // balls of a generated queue (levels 4 and up)
    int map = 0;                   // not read
    int completeType = 0;          // goal: 1 timer, 2 dragonflies, 3 clear all, 4 boss
    std::string time;              // goal 1: seconds to hold out ("" = 60)
    std::string collectNums;       // goal 2: 1-based queue positions of the dragonflies, "5/12/20"
    LevelPos shootPos;
    LevelScore levelScore;
    std::string ballColor;  // fixed queue of levels 1 to 3, one colour digit per ball
    std::vector<SpecialBall> specialBalls;
    int colorNum = 0;  // colours of a generated queue, 1 to 4
    std::vector<BallContinueNum> ballContinueNums;
    std::string ballSpeed;  // the chain's initial speed, decimal number

    bool operator==(const GameLevelConfig&) const = default;
};

// Limits that keep a hostile file from making the generator allocate without bound.
constexpr int kMaxLevelBallNum = 100000;
constexpr int kMaxRunLengthWeight = 10000;
constexpr int kMaxTimedBuffCount = 1000;
// The goal when the level gives no time: hold out this many seconds.
constexpr int kDefaultTimeLimit = 60;

// Parses a level configuration; false with "<fileName>: <member>: <reason>" in error when the text is
// not JSON, a member has the wrong JSON type, or a number held as text does not read.
bool ParseGameLevelConfig(const std::string& text, const std::string& fileName, GameLevelConfig& out,
                          std::string& error);
// The record as JSON text, members in record order (for tools and tests).
std::string GameLevelConfigToJson(const GameLevelConfig& config);

// ---- readers of the numbers held as text ----------------------------------------------------------

// The part of a ballPos before its first "-": "4/9-1" -> "4/9", "2-0" -> "2", "7" -> "7".
std::string BallPosHead(const std::string& ballPos);
// The kinds placed at queue positions ("snow", "tengman", "shitou", "yanjiang", "wenhao", "thunder").
bool IsPlacedSpecialKind(const std::string& ballName);
// The kinds handed out as timed buffs ("daotui", "jiansu", "zanting").
bool IsTimedBuffKind(const std::string& ballName);
// 1-based queue positions joined by "/" ("3/7/11"); "" is no position. False for an empty piece, a
// piece that is not an integer, or a position below 1.
bool ReadQueuePositions(const std::string& text, std::vector<int>& out);
// The seconds of a timed goal: time read as an integer, kDefaultTimeLimit when it is empty.
int LevelTimeLimit(const GameLevelConfig& config);
// The dragonfly positions of collectNums (empty when there are none).
std::vector<int> CollectPositions(const GameLevelConfig& config);
// The colours of the fixed queue, one per digit of ballColor.
std::vector<int> BallColorQueue(const GameLevelConfig& config);
// The run lengths to draw from: each length 1 to 5 as many times as its weight (the first entry whose
// num is that length; absent = 0), or 1, 2, 3, 4, 5 once each when the weights add up to 0 or less
// or when no length 1 to 5 has a weight above 0. Never empty.
std::vector<int> RunLengthBag(const std::vector<BallContinueNum>& weights);

// A kind placed at queue positions, in the order in which it claims them.
struct PlacedSpecial {
    std::string kind;
    std::vector<int> positions;  // 1-based
};
// The placed specials of a level: for goal 2 the dragonflies ("qingting") of collectNums first, then
// the placed kinds of specialBalls in array order. A position claimed twice belongs to the first claim.
std::vector<PlacedSpecial> PlacedSpecialBalls(const GameLevelConfig& config);
// The kind placed at 0-based queue index i, or "" for a plain ball.
std::string PlacedSpecialAt(const std::vector<PlacedSpecial>& placed, int queueIndex);
// The bag of timed buffs: empty unless the counts of all entries that are not placed kinds add up to
// more than 0; then "daotui", "jiansu" and "zanting", in this order, each as often as the count of its
// first entry (absent = 0).
std::vector<std::string> TimedBuffBag(const std::vector<SpecialBall>& specialBalls);
