// CompareVersion: dotted versions compared part by part as numbers; empty texts compare equal; texts that
// are no versions log an error and leave the stored record in use (result 0).
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "frame/VersionCompare.h"

namespace {

TEST(CompareVersion, ComparesPartByPartAsNumbers) {
    // The result is 1 when the first text is the higher version and -1 when it is the lower. A
    // missing part ranks below a written 0, so "1.0" comes before "1.0.0".
    struct {
        const char* newer;
        const char* older;
        int result;
    } cases[] = {
        {"1.0", "1.0", 0},
        {"1.10", "1.9", 1},
        {"1.9", "1.10", -1},
        {"", "1.0", 0},
        {"1.0", "", 0},
        {"1.0", "1.0.1", -1},
        {"1.0.1", "1.0", 1},
        {"1.0", "1.0.0", -1},
        {"2.0", "1.99.99.99", 1},
        {"01.2", "1.2", 0},
        {"1.2.3.4", "1.2.3.5", -1},
        {"2147483647.0", "1.0", 1},
    };
    // Captured so that the check after the loop can show that no pair, the empty texts included,
    // logged an error.
    mc::Log::SetCapture(true);
    mc::Log::ClearCaptured();
    for (auto& c : cases)
        EXPECT_EQ(CompareVersion(c.newer, c.older), c.result) << c.newer << " vs " << c.older;
    EXPECT_TRUE(mc::Log::Captured().empty());
    mc::Log::SetCapture(false);
}

// Two to four parts are accepted, so "1" and "1.2.3.4.5" are refused. 2147483648 is one more than
// the largest 32-bit part, which the test above accepts.
TEST(CompareVersion, ATextThatIsNoVersionLogsAnErrorAndGivesZero) {
    mc::Log::SetEcho(false);
    mc::Log::SetCapture(true);
    for (const char* bad :
         {"abc", "1", "1.2.3.4.5", "1..2", "1.2.", " 1.2", "1.-2", "1.2a", "2147483648.0"}) {
        // Cleared for each text, so the two entries expected below are one for each argument
        // position.
        mc::Log::ClearCaptured();
        EXPECT_EQ(CompareVersion(bad, "1.0"), 0) << bad;
        EXPECT_EQ(CompareVersion("1.0", bad), 0) << bad;
        ASSERT_EQ(mc::Log::Captured().size(), 2u) << bad;
        EXPECT_EQ(mc::Log::Captured()[0].first, mc::LogLevel::Error);
        EXPECT_TRUE(mc::Log::Contains(std::string("\"") + bad + "\" is not a version number")) << bad;
    }
    mc::Log::SetCapture(false);
    mc::Log::SetEcho(true);
}

}  // namespace
