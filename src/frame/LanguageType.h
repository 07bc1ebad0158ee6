#pragma once
// LanguageType: the game's languages; stored in the save record as an enumeration object.
#include <cstdint>

enum class LanguageType : int32_t {
    English = 0,
    Chinese = 1,
    Japanese = 2,
    Korean = 3,
    Russian = 4,
};
