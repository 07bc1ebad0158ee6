#pragma once
// UiFormat: numbers as the screens write them: the shortest decimal form that reads back the same
// float (250 -> "250", 12.5 -> "12.5", see ShortestDecimal), with the platform's default number
// format's words for the values that are not plain numbers ("NaN", "Infinity", "-0").
#include <string>

class UiFormat {
public:
    static std::string Number(float v);
};
