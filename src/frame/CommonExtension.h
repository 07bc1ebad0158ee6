#pragma once
// Scene-tree and parsing helpers shared by every screen and the ball parts.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Node.h"

// Name table of an enumeration, for ToEnum; specialised beside each enumeration that is read by name.
template <class E>
struct EnumNames;

class CommonExtension {
public:
    // A descendant by name or "a/b" path: direct path first, then each child in turn, depth first.
    static mc::Node* FindAll(mc::Node* root, const std::string& objName);
    static void SetActive(mc::Node* root, bool active);
    // Decimal 32-bit integer; a text that is not one logs an error and gives 0.
    static int IntParse(const std::string& nums);
    static std::optional<int> TryIntParse(const std::string& nums);
    template <class E>
    static std::optional<E> ToEnum(const std::string& name) {
        for (auto& [n, v] : EnumNames<E>::Get())
            if (name == n) return v;
        return std::nullopt;
    }
    static std::string GetImgNameForId(int id);
    static bool JudgeIsSameDay(const mc::DateTime& nowTime, const mc::DateTime& localDataTime);
};
