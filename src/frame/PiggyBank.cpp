/*
 * Fills the piggy bank in the save record and remembers, in a small file of its own, the last day
 * it was shown. MarkShown writes that day as one line of text; ShownOn reads it back and compares
 * it with the given date.
 */
#include "frame/PiggyBank.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/Device.h"
#include "frame/FileTool.h"
#include "frame/LocalData.h"
#include "frame/SaturatingInt.h"

namespace {
constexpr size_t kMaxBytes = 64;  // one short line; anything longer is not ours
}

int PiggyBank::Deposit(LocalData& d, int coins) {
    // Negative coins count as 0, and a stored value above kCapacity is brought down to it.
    d.saveMoneyNum = std::min(AddSaturated(d.saveMoneyNum, std::max(coins, 0)), kCapacity);
    return d.saveMoneyNum;
}

std::string PiggyBank::FilePath() {
    return mc::Device::PersistentDataPath() + "/" + kFileName;
}

std::string PiggyBank::Format(const mc::DateTime& day) {
    char buf[16];
    // The remainders bound each field, so the text is 10 characters and fits buf.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", day.Year() % 10000, day.Month() % 100, day.Day() % 100);
    return buf;
}

bool PiggyBank::Parse(const std::string& text, int& year, int& month, int& day) {
    std::string s = text;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    // The newline MarkShown adds is trimmed by now, leaving exactly "2024-03-05" in form.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    int v[3] = {0, 0, 0};
    const int start[3] = {0, 5, 8}, len[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f)
        for (int i = 0; i < len[f]; ++i) {
            const char c = s[static_cast<size_t>(start[f] + i)];
            if (c < '0' || c > '9') return false;
            v[f] = v[f] * 10 + (c - '0');
        }
    if (v[1] < 1 || v[1] > 12 || v[2] < 1 || v[2] > 31) return false;
    // The outputs are set only once the whole text has passed.
    year = v[0];
    month = v[1];
    day = v[2];
    return true;
}

bool PiggyBank::ShownOn(const mc::DateTime& now) {
    std::vector<uint8_t> bytes;
    std::string error;
    // An unreadable or malformed file counts as not shown.
    if (!FileTool::ReadFile(FilePath(), bytes, error, kMaxBytes)) return false;
    int y = 0, m = 0, d = 0;
    if (!Parse(std::string(bytes.begin(), bytes.end()), y, m, d)) return false;
    return y == now.Year() && m == now.Month() && d == now.Day();
}

bool PiggyBank::MarkShown(const mc::DateTime& now) {
    const std::string line = Format(now) + "\n";
    std::string error;
    return FileTool::WriteFileAtomic(FilePath(), std::vector<uint8_t>(line.begin(), line.end()), error);
}
