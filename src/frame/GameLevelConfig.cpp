/*
 * Parses a level's JSON into a record, writes such a record back as JSON, and derives from it the
 * lists that play needs. Parsing first reads the members by type and then checks every number held
 * as text, and the caller's record is replaced only if both succeed. The readers in the second
 * half interpret those texts through the same helpers as the checks. They also cope with records
 * that were never checked, by skipping entries or falling back to defaults.
 */
#include "frame/GameLevelConfig.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "frame/JsonFieldReader.h"
#include "frame/TextNumber.h"

namespace {

const char* const kPlacedKinds[] = {"snow", "tengman", "shitou", "yanjiang", "wenhao", "thunder"};
// TimedBuffBag fills its bag in this order, whatever the order in the level file.
const char* const kBuffKinds[] = {"daotui", "jiansu", "zanting"};

bool ReadLevelPosMembers(JsonFieldReader& r, const nlohmann::json& obj, const std::string& path,
                         LevelPos& out) {
    return r.Text(obj, path, "x", out.x) && r.Text(obj, path, "y", out.y) && r.Text(obj, path, "z", out.z);
}

// One byte of a text as it appears in a refusal: printable ASCII quoted, anything else in hex.
std::string ShownChar(char c) {
    // char may be signed; without the cast a byte such as 0xE4 would be negative and the shift
    // below would index outside hex. As unsigned it gives 'E' and '4'.
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F) return std::string("'") + c + "'";
    const char* hex = "0123456789ABCDEF";
    return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
}

// The value itself is dropped; the record keeps the text, and only its readability is tested.
bool CheckNumber(JsonFieldReader& r, const std::string& path, const std::string& text) {
    float v = 0;
    if (ReadDecimalNumber(text, v)) return true;
    return r.Fail(path, "'" + JsonFieldReader::Shown(text) + "' is not a decimal number");
}

bool CheckLevelPos(JsonFieldReader& r, const std::string& path, const LevelPos& p) {
    return CheckNumber(r, JsonFieldReader::Join(path, "x"), p.x) &&
           CheckNumber(r, JsonFieldReader::Join(path, "y"), p.y) &&
           CheckNumber(r, JsonFieldReader::Join(path, "z"), p.z);
}

// allowEmpty separates two uses: collectNums may name no position, but a placed special ball must
// name at least one.
bool CheckPositions(JsonFieldReader& r, const std::string& path, const std::string& text, bool allowEmpty) {
    std::vector<int> positions;
    if (!ReadQueuePositions(text, positions))
        return r.Fail(path, "'" + JsonFieldReader::Shown(text) +
                                "' is not a list of queue positions (1-based, joined by \"/\")");
    if (positions.empty() && !allowEmpty) return r.Fail(path, "no queue position given");
    return true;
}

// Only the upper end is limited. A zero or negative weight is not refused here, and RunLengthBag
// later adds nothing for it.
bool CheckCount(JsonFieldReader& r, const std::string& path, const std::string& text, int limit) {
    int v = 0;
    if (!ReadDecimalInt(text, v))
        return r.Fail(path, "'" + JsonFieldReader::Shown(text) + "' is not a decimal integer");
    if (v > limit) return r.Fail(path, std::to_string(v) + " is above the limit of " + std::to_string(limit));
    return true;
}

bool ReadMembers(JsonFieldReader& r, const nlohmann::json& doc, GameLevelConfig& out) {
    if (!r.Int(doc, "", "level", out.level) || !r.Text(doc, "", "levelDiffcultNum", out.levelDiffcultNum) ||
        !r.Int(doc, "", "ballNum", out.ballNum) || !r.Int(doc, "", "map", out.map) ||
        !r.Int(doc, "", "completeType", out.completeType) || !r.Text(doc, "", "time", out.time) ||
        !r.Text(doc, "", "collectNums", out.collectNums) || !r.Text(doc, "", "ballColor", out.ballColor) ||
        !r.Int(doc, "", "colorNum", out.colorNum) || !r.Text(doc, "", "ballSpeed", out.ballSpeed))
        return false;

    const nlohmann::json* obj = nullptr;
    if (!r.Object(doc, "", "shootPos", obj)) return false;
    // When obj is null after a successful call, shootPos keeps its default values; levelScore and
    // the two arrays below are handled alike.
    if (obj && !ReadLevelPosMembers(r, *obj, "shootPos", out.shootPos)) return false;
    if (!r.Object(doc, "", "levelScore", obj)) return false;
    if (obj && !(r.Text(*obj, "levelScore", "one", out.levelScore.one) &&
                 r.Text(*obj, "levelScore", "two", out.levelScore.two) &&
                 r.Text(*obj, "levelScore", "three", out.levelScore.three)))
        return false;

    const nlohmann::json* arr = nullptr;
    if (!r.Array(doc, "", "specialBalls", arr)) return false;
    if (arr) {
        for (size_t i = 0; i < arr->size(); ++i) {
            const std::string path = JsonFieldReader::Index("specialBalls", i);
            const nlohmann::json& e = (*arr)[i];
            SpecialBall b;
            if (!r.IsObject(e, path) || !r.Int(e, path, "totalCount", b.totalCount) ||
                !r.Text(e, path, "ballName", b.ballName) || !r.Text(e, path, "ballPos", b.ballPos))
                return false;
            out.specialBalls.push_back(std::move(b));
        }
    }
    if (!r.Array(doc, "", "ballContinueNums", arr)) return false;
    if (arr) {
        for (size_t i = 0; i < arr->size(); ++i) {
            const std::string path = JsonFieldReader::Index("ballContinueNums", i);
            const nlohmann::json& e = (*arr)[i];
            BallContinueNum w;
            if (!r.IsObject(e, path) || !r.Text(e, path, "num", w.num) || !r.Text(e, path, "gailv", w.gailv))
                return false;
            out.ballContinueNums.push_back(std::move(w));
        }
    }
    return true;
}

// Every number held as text must read, so that no reader of the record can fail later.
bool CheckValues(JsonFieldReader& r, const GameLevelConfig& c) {
    if (c.completeType < 1 || c.completeType > 4)
        return r.Fail("completeType", std::to_string(c.completeType) + " is not a goal (1 to 4)");
    if (c.colorNum < 1 || c.colorNum > 4)
        return r.Fail("colorNum", std::to_string(c.colorNum) + " is outside 1 to 4");
    if (c.ballNum < 0 || c.ballNum > kMaxLevelBallNum)
        return r.Fail("ballNum",
                      std::to_string(c.ballNum) + " is outside 0 to " + std::to_string(kMaxLevelBallNum));
    // An empty time is allowed and means the default limit, see LevelTimeLimit; a given one must
    // be zero or more.
    if (!c.time.empty()) {
        int t = 0;
        if (!ReadDecimalInt(c.time, t) || t < 0)
            return r.Fail("time", "'" + JsonFieldReader::Shown(c.time) + "' is not a number of seconds");
    }
    // Checked for every goal, although PlacedSpecialBalls uses the list only when completeType is
    // 2.
    if (!CheckPositions(r, "collectNums", c.collectNums, true)) return false;
    // The position in the message counts from 1: in "1203" the 0 has index 2 and is reported as
    // character 3.
    for (size_t i = 0; i < c.ballColor.size(); ++i) {
        char d = c.ballColor[i];
        if (d < '1' || d > '4')
            return r.Fail("ballColor", "character " + std::to_string(i + 1) + " (" + ShownChar(d) +
                                           ") is not a colour digit 1 to 4");
    }
    if (!CheckNumber(r, "ballSpeed", c.ballSpeed) || !CheckLevelPos(r, "shootPos", c.shootPos) ||
        !CheckNumber(r, "levelScore.one", c.levelScore.one) ||
        !CheckNumber(r, "levelScore.two", c.levelScore.two) ||
        !CheckNumber(r, "levelScore.three", c.levelScore.three))
        return false;

    std::vector<std::string> placedSeen;
    for (size_t i = 0; i < c.specialBalls.size(); ++i) {
        const SpecialBall& b = c.specialBalls[i];
        const std::string path = JsonFieldReader::Index("specialBalls", i) + ".ballPos";
        // Only the part before the first '-' is checked, which is also the only part the readers
        // below use.
        const std::string head = BallPosHead(b.ballPos);
        // The name decides what ballPos means: a list of queue positions for a placed kind, a
        // count for the others. Only placed kinds are refused when repeated. The count is capped
        // for the timed kinds, while other names merely have to fit an int.
        if (IsPlacedSpecialKind(b.ballName)) {
            for (auto& seen : placedSeen)
                if (seen == b.ballName)
                    return r.Fail(JsonFieldReader::Index("specialBalls", i) + ".ballName",
                                  "'" + JsonFieldReader::Shown(b.ballName) + "' is listed twice");
            placedSeen.push_back(b.ballName);
            if (!CheckPositions(r, path, head, false)) return false;
        } else if (!CheckCount(r, path, head, IsTimedBuffKind(b.ballName) ? kMaxTimedBuffCount : INT32_MAX)) {
            return false;
        }
    }
    // The weight is checked but the run length in num is not; RunLengthBag ignores an entry whose
    // num is not "1" to "5".
    for (size_t i = 0; i < c.ballContinueNums.size(); ++i)
        if (!CheckCount(r, JsonFieldReader::Index("ballContinueNums", i) + ".gailv",
                        c.ballContinueNums[i].gailv, kMaxRunLengthWeight))
            return false;
    return true;
}

}  // namespace

bool ParseGameLevelConfig(const std::string& text, const std::string& fileName, GameLevelConfig& out,
                          std::string& error) {
    JsonFieldReader r(fileName, error);
    nlohmann::json doc;
    GameLevelConfig config;
    // The order matters: each step works on what the one before has filled, and || stops at the
    // first failure, so error keeps that step's reason.
    if (!r.ParseObject(text, doc) || !ReadMembers(r, doc, config) || !CheckValues(r, config)) return false;
    out = std::move(config);
    return true;
}

// ordered_json keeps insertion order, so the order of the assignments below is the member order of
// the written text.
std::string GameLevelConfigToJson(const GameLevelConfig& c) {
    using J = nlohmann::ordered_json;
    auto pos = [](const LevelPos& p) { return J{{"x", p.x}, {"y", p.y}, {"z", p.z}}; };
    // Made an array explicitly, so that a level without special balls gets [] instead of null; the
    // same goes for weights.
    J specials = J::array();
    for (auto& b : c.specialBalls)
        specials.push_back(J{{"totalCount", b.totalCount}, {"ballName", b.ballName}, {"ballPos", b.ballPos}});
    J weights = J::array();
    for (auto& w : c.ballContinueNums) weights.push_back(J{{"num", w.num}, {"gailv", w.gailv}});
    J j;
    j["level"] = c.level;
    j["levelDiffcultNum"] = c.levelDiffcultNum;
    j["ballNum"] = c.ballNum;
    j["map"] = c.map;
    j["completeType"] = c.completeType;
    j["time"] = c.time;
    j["collectNums"] = c.collectNums;
    j["shootPos"] = pos(c.shootPos);
    j["levelScore"] = J{{"one", c.levelScore.one}, {"two", c.levelScore.two}, {"three", c.levelScore.three}};
    j["ballColor"] = c.ballColor;
    j["specialBalls"] = specials;
    j["colorNum"] = c.colorNum;
    j["ballContinueNums"] = weights;
    j["ballSpeed"] = c.ballSpeed;
    // -1 writes everything on one line. The replace handler puts U+FFFD in place of invalid UTF-8,
    // where the default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// ---- readers --------------------------------------------------------------------------------------

std::string BallPosHead(const std::string& ballPos) {
    // "3/7-2" gives "3/7". Without a '-' find returns npos and substr takes the whole text; a text
    // that starts with '-' gives an empty head.
    return ballPos.substr(0, ballPos.find('-'));
}

bool IsPlacedSpecialKind(const std::string& ballName) {
    for (const char* k : kPlacedKinds)
        if (ballName == k) return true;
    return false;
}

bool IsTimedBuffKind(const std::string& ballName) {
    for (const char* k : kBuffKinds)
        if (ballName == k) return true;
    return false;
}

bool ReadQueuePositions(const std::string& text, std::vector<int>& out) {
    if (!ReadIntList(text, '/', out)) return false;
    // Positions count from 1, so "3/0/5" is refused as a whole. Clearing out matters to callers
    // that ignore the result, such as CollectPositions: they would otherwise use the list with the
    // bad entry.
    for (int p : out)
        if (p < 1) {
            out.clear();
            return false;
        }
    return true;
}

int LevelTimeLimit(const GameLevelConfig& config) {
    int t = kDefaultTimeLimit;
    // The default is set again after a failed read, so the result does not depend on what that
    // read left in t.
    if (!config.time.empty() && !ReadDecimalInt(config.time, t)) t = kDefaultTimeLimit;
    return t;
}

std::vector<int> CollectPositions(const GameLevelConfig& config) {
    std::vector<int> positions;
    ReadQueuePositions(config.collectNums, positions);
    return positions;
}

std::vector<int> BallColorQueue(const GameLevelConfig& config) {
    std::vector<int> colors;
    colors.reserve(config.ballColor.size());
    for (char d : config.ballColor)
        if (d >= '0' && d <= '9') colors.push_back(d - '0');
    return colors;
}

// Builds a bag in which each run length from 1 to 5 appears as often as its weight. Weights of 2
// for "1" and 1 for "3" give {1, 1, 3}. Without a positive sum, each length appears once.
std::vector<int> RunLengthBag(const std::vector<BallContinueNum>& weights) {
    // Wider than int, so that adding many large weights cannot overflow.
    long long sum = 0;
    for (auto& w : weights) {
        int g = 0;
        if (ReadDecimalInt(w.gailv, g)) sum += g;
    }
    if (sum <= 0) return {1, 2, 3, 4, 5};
    std::vector<int> bag;
    for (int length = 1; length <= 5; ++length) {
        const std::string name = std::to_string(length);
        for (auto& w : weights) {
            if (w.num != name) continue;
            int g = 0;
            // The cap bounds the bag's size even for weights that did not pass CheckValues.
            if (ReadDecimalInt(w.gailv, g) && g > 0)
                bag.insert(bag.end(), static_cast<size_t>(std::min(g, kMaxRunLengthWeight)), length);
            // Only the first entry for a length counts; a second one with the same num adds
            // nothing to the bag.
            break;
        }
    }
    // Weights that add up above 0 only through entries of other lengths would leave nothing to draw.
    if (bag.empty()) return {1, 2, 3, 4, 5};
    return bag;
}

std::vector<PlacedSpecial> PlacedSpecialBalls(const GameLevelConfig& config) {
    std::vector<PlacedSpecial> placed;
    // Goal 2 puts its collect positions first in the list. PlacedSpecialAt returns the first
    // match, so "qingting" wins a position that a special ball also claims.
    if (config.completeType == 2) placed.push_back({"qingting", CollectPositions(config)});
    for (auto& b : config.specialBalls) {
        if (!IsPlacedSpecialKind(b.ballName)) continue;
        PlacedSpecial p{b.ballName, {}};
        ReadQueuePositions(BallPosHead(b.ballPos), p.positions);
        placed.push_back(std::move(p));
    }
    return placed;
}

// queueIndex counts from 0 and the positions from 1, so index 0 matches position 1. An empty text
// means that no placed special belongs there.
std::string PlacedSpecialAt(const std::vector<PlacedSpecial>& placed, int queueIndex) {
    for (auto& p : placed)
        for (int pos : p.positions)
            if (pos == queueIndex + 1) return p.kind;
    return "";
}

// Builds a bag with each timed kind repeated by its count: "jiansu" with 2 and "daotui" with 1
// give {daotui, jiansu, jiansu}. As in RunLengthBag, only the first entry of a kind is used.
std::vector<std::string> TimedBuffBag(const std::vector<SpecialBall>& specialBalls) {
    long long total = 0;
    for (auto& b : specialBalls) {
        if (IsPlacedSpecialKind(b.ballName)) continue;
        int n = 0;
        if (ReadDecimalInt(BallPosHead(b.ballPos), n)) total += n;
    }
    std::vector<std::string> bag;
    // total also includes names that are neither placed nor timed. They add nothing below, so the
    // bag can be empty even with a positive total.
    if (total <= 0) return bag;
    for (const char* kind : kBuffKinds) {
        for (auto& b : specialBalls) {
            if (b.ballName != kind) continue;
            int n = 0;
            if (ReadDecimalInt(BallPosHead(b.ballPos), n) && n > 0)
                bag.insert(bag.end(), static_cast<size_t>(std::min(n, kMaxTimedBuffCount)), kind);
            break;
        }
    }
    return bag;
}
