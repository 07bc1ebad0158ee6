#pragma once
// Clock texts and MD5 digests.
#include <string>

#include "frame/Singleton.h"

class NumberUtil : public Singleton<NumberUtil> {
public:
    // "00:00" for 0 or less; "hh:mm:ss" (hours wrap at 24) with IsHour, else "mm:ss".
    std::string TimeCountDown(int TimeNum, bool IsHour);
    // MD5 of the UTF-8 bytes, 32 lower-case hex digits.
    static std::string UserMd5(const std::string& str);
};
