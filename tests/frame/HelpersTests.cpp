// Clock texts, MD5, angles and number parsing used across the game.
#include <gtest/gtest.h>

#include "frame/CommonExtension.h"
#include "frame/MathTool.h"
#include "frame/NumberUtil.h"

// Negative seconds are treated as zero, and zero gets no hour part even when hours are asked for.
// 3725 is 1 h 2 min 5 s: with hours off the hour is dropped, not folded into the minutes, so it
// reads 02:05. Hours wrap after a day, so 25 hours read 01:00:00.
TEST(NumberUtil, TimeCountDownFormats) {
    struct Case {
        int seconds;
        bool hour;
        const char* text;
    } cases[] = {
        {0, true, "00:00"},       {0, false, "00:00"},    {-5, true, "00:00"},           {-5, false, "00:00"},
        {3725, true, "01:02:05"}, {3725, false, "02:05"}, {25 * 3600, true, "01:00:00"}, {59, false, "00:59"},
    };
    for (auto& c : cases)
        EXPECT_EQ(NumberUtil::Instance().TimeCountDown(c.seconds, c.hour), c.text) << c.seconds;
}

TEST(NumberUtil, Md5OfUtf8Bytes) {
    EXPECT_EQ(NumberUtil::UserMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(NumberUtil::UserMd5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Just the length is checked here: a 16-byte digest is 32 hex digits.
    EXPECT_EQ(NumberUtil::UserMd5("关卡").size(), 32u);
}

TEST(MathTool, AngleForXAxis) {
    EXPECT_NEAR(MathTool::GetAngleForXAxis({0, -1, 0}), -90, 1e-4);
    EXPECT_NEAR(MathTool::GetAngleForXAxis({1, 0, 0}), 0, 1e-4);
    EXPECT_NEAR(MathTool::GetAngleForXAxis({-1, 0, 0}), 180, 1e-4);
    // The z part plays no role: (1, 1, 5) still gives 45.
    EXPECT_NEAR(MathTool::GetAngleForXAxis({1, 1, 5}), 45, 1e-3);
}

TEST(CommonExtension, IntParse) {
    EXPECT_EQ(CommonExtension::TryIntParse("42"), 42);
    EXPECT_EQ(CommonExtension::TryIntParse(" -7 "), -7);
    EXPECT_FALSE(CommonExtension::TryIntParse("4x"));
    EXPECT_FALSE(CommonExtension::TryIntParse(""));
    // Too large for a 32-bit int, so parsing fails instead of wrapping.
    EXPECT_FALSE(CommonExtension::TryIntParse("99999999999"));
    EXPECT_EQ(CommonExtension::IntParse("nope"), 0);
}

TEST(CommonExtension, SameDay) {
    auto a = mc::DateTime::FromCivil(2026, 12, 22, 0, 0, 1);
    auto b = mc::DateTime::FromCivil(2026, 12, 22, 23, 59, 59);
    auto c = mc::DateTime::FromCivil(2026, 12, 23, 0, 0, 0);
    // The calendar date decides, not the distance: a and b are almost 24 hours apart, b and c one
    // second.
    EXPECT_TRUE(CommonExtension::JudgeIsSameDay(a, b));
    EXPECT_FALSE(CommonExtension::JudgeIsSameDay(b, c));
}
