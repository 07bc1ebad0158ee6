// The balance report on a tiny fixture of runs: reading dumps, the figures, the proposed stars, the
// star table, the report's tables and the chart.
#include <gtest/gtest.h>

#include "mctool/BalanceReport.h"

namespace {
using BotRun = BalanceReport::Run;

// The defaults describe an uneventful run: closest approach 5 and no revives. The lose distance is
// 40 for every run of the fixture.
BotRun R(int level, const char* skill, const char* result, double score, double seconds, double closest = 5,
         int revives = 0) {
    BotRun r;
    r.level = level;
    r.skill = skill;
    r.result = result;
    r.score = score;
    r.seconds = seconds;
    r.closest = closest;
    r.loseDistance = 40;
    r.revives = revives;
    return r;
}

// Level 1: everyone wins; level 2: casual mostly loses, one run stopped by the limit, one crashed;
// the endless level: never won.
std::vector<BotRun> Fixture() {
    // The figures expected in the tests below are worked out by hand from these rows, so changing
    // a row means recalculating them.
    return {
        R(1, "expert", "won", 2000, 30),
        R(1, "expert", "won", 2200, 28),
        R(1, "good", "won", 1500, 40),
        R(1, "good", "won", 1700, 44),
        R(1, "casual", "won", 1000, 60),
        R(1, "casual", "won", 1200, 66),
        R(1, "casual", "won", 1100, 63),
        R(2, "expert", "won", 3000, 50),
        R(2, "expert", "won", 3100, 52),
        R(2, "good", "won", 2500, 70, 1.5, 1),
        R(2, "good", "lost", 900, 80, 0, 1),
        R(2, "casual", "lost", 400, 45, 0),
        R(2, "casual", "running", 800, 600, 2),
        R(2, "casual", "error", 0, 0, -1),
        R(9999, "expert", "running", 9000, 600, 3),
        R(9999, "good", "lost", 4000, 200, 0, 2),
        R(9999, "good", "lost", 5000, 260, 0, 2),
    };
}

// The star scores now in use, for levels 1 and 2 only; the endless level has none.
std::map<int, BalanceReport::Stars> Thresholds() {
    return {{1, {1000, 1500, 2000}}, {2, {500, 1000, 1500}}};
}

// The result refers into the vector passed in, so that vector has to outlive it. The tests keep it
// in a local variable for this reason.
const BalanceReport::LevelFigures& Level(const std::vector<BalanceReport::LevelFigures>& all, int level) {
    for (auto& lf : all)
        if (lf.level == level) return lf;
    throw std::runtime_error("no level");
}
}  // namespace

TEST(BalanceReport, ReadsADumpAndRejectsWhatIsNotOne) {
    BotRun r;
    std::string error;
    ASSERT_TRUE(
        BalanceReport::ReadRun(R"({"level": 7, "result": "won", "score": 1230.0, "secondsPlayed": 61.5,
        "closestApproach": 3.25, "loseDistance": 44.1, "revives": 1, "bot": {"skill": "good", "shots": 40}})",
                               r, error))
        << error;
    EXPECT_EQ(r.level, 7);
    EXPECT_EQ(r.skill, "good");
    EXPECT_EQ(r.result, "won");
    EXPECT_DOUBLE_EQ(r.score, 1230);
    EXPECT_DOUBLE_EQ(r.seconds, 61.5);
    EXPECT_DOUBLE_EQ(r.closest, 3.25);
    EXPECT_EQ(r.revives, 1);

    // A crashed run's stub, odd values: kept, read as unknown or clamped.
    ASSERT_TRUE(BalanceReport::ReadRun(
        R"({"level": 3, "result": "exploded", "closestApproach": null, "revives": 1e30, "score": -5, "bot": {"skill": "casual"}})",
        r, error));
    // A result word that is not known is read as "error" and the run is kept, while an unknown
    // skill below gets the whole dump refused.
    EXPECT_EQ(r.result, "error");
    // -1 means that the closest approach is not known; 0 would be a real distance.
    EXPECT_EQ(r.closest, -1);
    // 1e30 does not fit an int, so the value has to be limited before it is converted.
    EXPECT_EQ(r.revives, 1000);
    EXPECT_EQ(r.score, 0);

    // A run needs a level that is a number and not negative, and a bot with one of the known
    // skills. Without them it could not be put under any level and skill.
    for (const char* bad :
         {"", "not json", "[1, 2]", R"({"bot": {"skill": "good"}})",
          R"({"level": "7", "bot": {"skill": "good"}})", R"({"level": -2, "bot": {"skill": "good"}})",
          R"({"level": 7})", R"({"level": 7, "bot": {"skill": 3}})",
          R"({"level": 7, "bot": {"skill": "wizard"}})"}) {
        // Cleared each time, so a message left by the previous text cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(BalanceReport::ReadRun(bad, r, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(BalanceReport, ReadsStarThresholdsFromALevelFile) {
    BalanceReport::Stars s;
    // Scores may be written as text or as numbers, mixed within one file. Text with anything after
    // the digits, such as "9x", is refused.
    ASSERT_TRUE(
        BalanceReport::ReadStars(R"({"levelScore": {"one": "900", "two": "1500", "three": 2100}})", s));
    EXPECT_EQ(s.one, 900);
    EXPECT_EQ(s.two, 1500);
    EXPECT_EQ(s.three, 2100);
    for (const char* bad : {"{}", R"({"levelScore": {"one": "9x", "two": "1", "three": "2"}})",
                            R"({"levelScore": {"one": "1", "two": "2"}})", "nope"})
        EXPECT_FALSE(BalanceReport::ReadStars(bad, s)) << bad;
}

TEST(BalanceReport, SummarisesEachLevelAndSkill) {
    auto levels = BalanceReport::Summarise(Fixture(), Thresholds());
    ASSERT_EQ(levels.size(), 3u);
    const auto& two = Level(levels, 2);
    const auto& casual = two.skills.at("casual");
    // The three runs split into one lost, one stopped while still running and one failed, so the
    // failed run counts as a run though it adds nothing to the medians.
    EXPECT_EQ(casual.runs, 3);
    EXPECT_EQ(casual.wins, 0);
    EXPECT_EQ(casual.losses, 1);
    EXPECT_EQ(casual.stopped, 1);
    EXPECT_EQ(casual.errors, 1);
    EXPECT_DOUBLE_EQ(casual.winRate, 0);
    // The median of 400 and 800. Counting the crashed run's 0 would give 400 instead.
    EXPECT_DOUBLE_EQ(casual.medianScore, 600);  // the crashed run has no score
    // -1 stands for no won run to take a median from.
    EXPECT_EQ(casual.medianWinScore, -1);
    // Comes from the lost run's 0; the crashed run's -1 means unknown and must not win as the
    // smallest value.
    EXPECT_DOUBLE_EQ(casual.leastClosest, 0);
    const auto& good = two.skills.at("good");
    EXPECT_DOUBLE_EQ(good.winRate, 0.5);
    // Only won runs count: the lost run's 80 seconds would have made this 75.
    EXPECT_DOUBLE_EQ(good.medianWinTime, 70);
    EXPECT_DOUBLE_EQ(good.meanRevives, 1);
    // With an even number of runs the median is the mean of the middle two: (2000 + 2200) / 2.
    EXPECT_DOUBLE_EQ(Level(levels, 1).skills.at("expert").medianWinScore, 2100);
}

TEST(BalanceReport, ProposesStarsFromWhatEachSkillReaches) {
    auto levels = BalanceReport::Summarise(Fixture(), Thresholds());
    // Level 1: one = casual's median win 1100, three = expert's 2100, two halfway.
    const auto& one = Level(levels, 1);
    ASSERT_TRUE(one.hasProposal);
    EXPECT_EQ(one.proposal.one, 1100);
    EXPECT_EQ(one.proposal.two, 1600);
    EXPECT_EQ(one.proposal.three, 2100);
    // Level 2: casual never wins, so one star comes from good's wins (0.8 x 2500).
    const auto& two = Level(levels, 2);
    ASSERT_TRUE(two.hasProposal);
    EXPECT_EQ(two.proposal.one, 2000);
    // Halfway between 2000 and expert's median of 3050 is 2525, which is rounded to tens and gives
    // 2530.
    EXPECT_EQ(two.proposal.two, 2530);
    EXPECT_EQ(two.proposal.three, 3050);
    // No run of the endless level is won, so there is no winning score to base stars on.
    EXPECT_FALSE(Level(levels, 9999).hasProposal);

    // Each star asks for more than the one before, even when the skills score alike.
    BalanceReport::LevelFigures flat;
    // All three skills have a median of 1000, so the plain rules would put two and three stars on
    // the same score. The proposal has to push them apart.
    flat.level = 5;
    for (const char* s : {"expert", "good", "casual"}) {
        BalanceReport::SkillFigures f;
        f.runs = f.wins = 10;
        f.medianWinScore = f.medianScore = 1000;
        flat.skills[s] = f;
    }
    BalanceReport::Stars s;
    ASSERT_TRUE(BalanceReport::Propose(flat, s));
    EXPECT_LT(s.one, s.two);
    EXPECT_LT(s.two, s.three);
}

TEST(BalanceReport, StarTableKeepsOtherLevelsInLevelOrder) {
    auto levels = BalanceReport::Summarise(Fixture(), Thresholds());
    // Level 10 is valid and stays, while level 1 is replaced by its new proposal. The others are
    // dropped: "x" is no level number, "4" holds no object and "3" lacks its third score.
    nlohmann::json existing = nlohmann::json::parse(
        R"({"10": {"one": 1, "two": 2, "three": 3}, "1": {"one": 5, "two": 6, "three": 7},
            "x": {"one": 1}, "4": "bad", "3": {"one": 1, "two": 2}})");
    auto table = BalanceReport::StarsJson(existing, levels);
    // Comparing the written text also checks the order of the keys: 10 comes after 2, where
    // sorting the keys as text would put it before.
    EXPECT_EQ(table.dump(),
              R"({"1":{"one":1100,"two":1600,"three":2100},"2":{"one":2000,"two":2530,"three":3050},)"
              R"("10":{"one":1,"two":2,"three":3}})");
}

TEST(BalanceReport, WritesTheTablesAndTheChart) {
    auto levels = BalanceReport::Summarise(Fixture(), Thresholds());
    BalanceReport::Info info;
    info.seeds = 2;
    info.frameLimit = 72000;
    info.endlessFrames = 72000;
    info.wallSeconds = 12;
    info.jobs = 4;
    info.chart = "balance_winrate.png";
    const std::string md = BalanceReport::Markdown(levels, info);
    // Each row is looked for anywhere in the text, so order and section are not checked. Stars
    // follow the scores in use: casual's 600 on level 2 passes 500 for one star, though the
    // proposal asks for 2000. Good's 75 % is three wins in four runs over levels 1 and 2.
    for (const char* part : {
             "![Win rate by level for the three skills](balance_winrate.png)",
             "| expert wins every level | every run won | yes |",
             "| good wins >= 90 % in chapter 1 | 75 % | no |",
             "| 1 | 100 % | 100 % | 100 % | 1000 / 1500 / 2000 | 1100 / 1600 / 2100 |",
             "### Level 2",
             "| casual | 0/3 (0 %), 1 stopped, 1 failed | 600 (1★) | - | 1.00 / 0.00 | 0.0 |",
             "| expert | 2/2 (100 %) | 2100 (3★) | 29 s | 5.00 / 5.00 | 0.0 |",
             "### Endless (9999)",
             "| good | 2 | 4500 | 230 s | 0 | 0.00 / 0.00 | 2.0 |",
             "Wall time of the run: 12 s with 4 runs at a time.",
         })
        EXPECT_NE(md.find(part), std::string::npos) << part << "\n---\n" << md;
    const std::string svg = BalanceReport::WinRateSvg(levels);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the tag.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    size_t lines = 0;
    for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1))
        ++lines;
    // One line for each of the three skills.
    EXPECT_EQ(lines, 3u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}
