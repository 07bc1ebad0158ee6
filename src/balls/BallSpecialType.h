#pragma once
// The special kind a ball carries: what it looks like and what destroying it does to the chain.
// Levels name the kinds by their member names ("snow", "shitou"), so the names are part of the content.
#include <array>
#include <string>
#include <utility>

#include "frame/CommonExtension.h"

enum class BallSpecialType : int {
    None = 0,
    daotui = 1,  // reverse
    bomb = 2,
    jiansu = 3,   // slow down
    zanting = 4,  // pause
    rocket = 5,
    fire = 6,
    thunder = 7,
    snow = 8,  // frozen ball
    colorball = 9,
    qingting = 10,  // dragonfly, a goal to collect
    tengman = 11,   // vines
    wenhao = 12,    // question mark
    shitou = 13,    // stone
    yanjiang = 14,  // lava
};

template <>
struct EnumNames<BallSpecialType> {
    static const std::array<std::pair<const char*, BallSpecialType>, 15>& Get() {
        static const std::array<std::pair<const char*, BallSpecialType>, 15> names{{
            {"None", BallSpecialType::None},
            {"daotui", BallSpecialType::daotui},
            {"bomb", BallSpecialType::bomb},
            {"jiansu", BallSpecialType::jiansu},
            {"zanting", BallSpecialType::zanting},
            {"rocket", BallSpecialType::rocket},
            {"fire", BallSpecialType::fire},
            {"thunder", BallSpecialType::thunder},
            {"snow", BallSpecialType::snow},
            {"colorball", BallSpecialType::colorball},
            {"qingting", BallSpecialType::qingting},
            {"tengman", BallSpecialType::tengman},
            {"wenhao", BallSpecialType::wenhao},
            {"shitou", BallSpecialType::shitou},
            {"yanjiang", BallSpecialType::yanjiang},
        }};
        return names;
    }
};

// The member name of a kind ("daotui"); the icon sprites are named like this.
inline std::string BallSpecialTypeName(BallSpecialType t) {
    for (auto& [n, v] : EnumNames<BallSpecialType>::Get())
        if (v == t) return n;
    return std::to_string(static_cast<int>(t));
}

// The kinds a ball released from the queue keeps; every other kind enters the path as a plain ball.
inline bool KeptOnRelease(BallSpecialType t) {
    switch (t) {
        case BallSpecialType::thunder:
        case BallSpecialType::snow:
        case BallSpecialType::qingting:
        case BallSpecialType::tengman:
        case BallSpecialType::wenhao:
        case BallSpecialType::shitou:
        case BallSpecialType::yanjiang:
            return true;
        default:
            return false;
    }
}

// A ball pushed back past the entrance goes to the front of the queue with its kind, and its object
// to the pool. The kinds kept on release keep their look on the pooled ball too, but thunder: a thunder
// ball is reset like a plain one (its queue entry still brings it back as thunder).
inline bool KeepsLookWhenRequeued(BallSpecialType t) {
    return t != BallSpecialType::thunder && KeptOnRelease(t);
}
