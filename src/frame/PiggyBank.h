#pragma once
// Piggy bank helpers shared by the hall and the level: its capacity, a deposit without the coin
// animation, and the day it last opened by itself. It offers itself at most once a calendar day; that
// date lives in a small file beside the save ("PiggyBankShown.txt", one line "YYYY-MM-DD") so the save
// record keeps its meaning. A missing or unreadable file reads as "not shown today".
#include <string>

#include "engine/DateTime.h"

struct LocalData;

class PiggyBank {
public:
    static constexpr const char* kFileName = "PiggyBankShown.txt";
    static constexpr int kCapacity = 300;  // coins the bank holds, and pays out when full

    // Puts coins in at once, up to the capacity; nothing negative takes coins out. Returns the new total.
    static int Deposit(LocalData& d, int coins);

    // True when the file names the calendar date of now.
    static bool ShownOn(const mc::DateTime& now);
    // Writes the calendar date of now; false when the file cannot be written.
    static bool MarkShown(const mc::DateTime& now);

    // "YYYY-MM-DD" of a date, and its reading (false for anything else).
    static std::string Format(const mc::DateTime& day);
    static bool Parse(const std::string& text, int& year, int& month, int& day);

private:
    static std::string FilePath();
};
