// MoveList: moving entries inside the list, and the out-of-range indices that must change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/MoveList.h"

namespace {

MoveList<char> Of(const std::string& s) {
    MoveList<char> l;
    for (char c : s) l.Add(c);
    return l;
}
std::string Str(const MoveList<char>& l) {
    return std::string(l.items.begin(), l.items.end());
}

}  // namespace

TEST(MoveList, MoveByIndex) {
    struct Case {
        const char* start;
        int from, to;
        const char* expected;
    } cases[] = {
        {"abcd", 0, 3, "bcda"},  // to the end: appended after taking it out
        {"abcd", 3, 0, "dabc"},  {"abcd", 1, 2, "acbd"},
        {"abcd", 2, 2, "abcd"},  {"abcd", 4, 0, "abcd"},  // start not below the count
        {"abcd", 0, 4, "abcd"},                           // end not below the count
        {"abcd", -1, 0, "abcd"}, {"", 0, 0, ""},
    };
    for (auto& c : cases) {
        auto l = Of(c.start);
        l.Move(c.from, c.to);
        EXPECT_EQ(Str(l), c.expected) << c.start << " " << c.from << "->" << c.to;
    }
}

TEST(MoveList, MoveByValueAppendsWhenAbsent) {
    auto l = Of("abc");
    l.Move('x', 0);
    EXPECT_EQ(Str(l), "abcx");
    l.Move('a', l.Count() - 1);
    EXPECT_EQ(Str(l), "bcxa");
    l.Move('x', 0);
    EXPECT_EQ(Str(l), "xbca");
}
