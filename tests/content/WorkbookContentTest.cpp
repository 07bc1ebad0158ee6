// The committed designer workbooks, read the way the build reads them: every text the game asks for is
// translated, and every name in the game tables is a text key.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ZipFixture.h"
#include "frame/ExcelTool.h"
#include "frame/TextNumber.h"

using namespace zipfixture;

namespace {

// MC_SOURCE_DIR names the source root. When it is unset the path starts at ".", so the test then
// has to be run from that root.
std::string Workbook(const char* name) {
    const char* src = std::getenv("MC_SOURCE_DIR");
    return std::string(src ? src : ".") + "/content/workbook/" + name;
}

// Reads in two steps, file to workbook and workbook to text table. Both checks are EXPECT because
// gtest's ASSERT macros return without a value and do not compile in a function that returns a
// table. A failed step is therefore recorded, but the caller still gets a table and carries on
// with it.
GameTextAll TextTable() {
    xlsx::Workbook wb;
    std::string error;
    GameTextAll table;
    EXPECT_TRUE(xlsx::ReadWorkbook(Workbook("GameText.xlsx"), wb, error)) << error;
    EXPECT_TRUE(ExcelTool::WorkbookToGameTexts(wb, table, error)) << error;
    return table;
}

}  // namespace

TEST(WorkbookContent, EveryTextKeyIsTranslatedIntoEveryLanguage) {
    GameTextAll table = TextTable();
    const char* languages[] = {"English", "Chinese", "Japanese", "Korean", "Russian"};
    for (const char* lang : languages) {
        const GameText* t = table.FindLanguage(lang);
        // This has to be an ASSERT: t is dereferenced just below.
        ASSERT_NE(t, nullptr) << lang;
        // The set starts anew for each language, so the same key may appear under all five
        // languages but only once within one.
        std::set<std::string> keys;
        for (auto& d : t->textDatas) {
            EXPECT_FALSE(d.key.empty()) << lang;
            EXPECT_FALSE(d.value.empty()) << lang << ": " << d.key;
            EXPECT_TRUE(keys.insert(d.key).second) << lang << ": key listed twice: " << d.key;
        }
    }
    // The keys that the screens look up by name.
    const char* used[] = {
        "开始",
        "关卡",
        "分数",
        "无尽模式",
        "坚持计时结束",
        "秒",
        "收集目标",
        "个",
        "收集进度",
        "消除所有球",
        "Boss",
        "下一关",
        "继续",
        "退出",
        "离开将不会返还消耗的生命值",
        "设置",
        "任务",
        "闯关模式",
        "对战模式",
        "背包",
        "宠物",
        "敬请期待",
        "购买生命",
        "新的生命",
        "免费",
        "获取金币",
        "大量金币",
        "凯蒂的存钱罐",
        "集满凯蒂的存钱罐获得丰厚奖励",
        "领取",
        "已出战",
        "商店获取",
        "去获取",
        "获得后可查看",
        "道具",
        "闪电箭",
        "飓风",
        "陨石",
        "消除屏幕中一半的球",
        "消除路径范围内的所有球",
        "落下多颗陨石，消除被砸中的所有球",
        "每日任务",
        "已领取",
        "去完成",
        "奖励",
        "点击继续",
        "星星宝箱",
        "收集20个星星开启宝箱",
    };
    // Checks each key against each language, so a key that lacks just one translation is reported
    // with that language and key.
    for (const char* key : used)
        for (const char* lang : languages) EXPECT_NE(table.Find(lang, key), nullptr) << lang << ": " << key;
    // One exact value guards against a shifted language column: texts stored under the wrong
    // language would still be present and not empty, and would pass the checks above.
    EXPECT_EQ(*table.Find("Russian", "开始"), "Начать");
}

// Pins the sheets' order and header rows first, because the checks that follow read columns by
// fixed index. In imgMappings, for example, row[1] is "type" and row[2] is "id". A reordered
// column needs a change both in the header list and in those indexes.
TEST(WorkbookContent, GameTablesHaveTheirSheetsAndUseTextKeys) {
    xlsx::Workbook wb;
    std::string error;
    ASSERT_TRUE(xlsx::ReadWorkbook(Workbook("GameData.xlsx"), wb, error)) << error;
    const std::vector<std::pair<std::string, std::vector<std::string>>> sheets = {
        {"missions", {"id", "name", "number", "reward", "type"}},
        {"imgMappings", {"imgname", "type", "id"}},
        {"dailyRewards", {"id", "reward"}},
        {"beginerRewards", {"id", "reward"}},
        {"wheelRewards", {"id", "reward", "chance"}},
        {"petDatas", {"id", "name", "skill"}},
        {"petUpLevels", {"level", "exp"}},
    };
    // The loop below indexes both lists with the same i, so the counts have to match before it
    // starts.
    ASSERT_EQ(wb.sheets.size(), sheets.size());
    for (size_t i = 0; i < sheets.size(); ++i) {
        EXPECT_EQ(wb.sheets[i].name, sheets[i].first);
        ASSERT_FALSE(wb.sheets[i].rows.empty());
        EXPECT_EQ(wb.sheets[i].rows[0], sheets[i].second) << sheets[i].first;
    }
    GameTextAll texts = TextTable();
    // Asks the English texts only, so a name missing from English fails here even if another
    // language has it.
    auto isKey = [&](const std::string& k) { return texts.Find("English", k) != nullptr; };

    std::set<int> ids;
    // Row 0 is the header, so data starts at row 1, here and in the loops below.
    for (size_t r = 1; r < wb.Find("imgMappings")->rows.size(); ++r) {
        auto& row = wb.Find("imgMappings")->rows[r];
        int id = 0;
        ASSERT_TRUE(ReadDecimalInt(row[2], id)) << row[2];
        ids.insert(id);
        EXPECT_TRUE(isKey(row[1])) << row[1];
    }
    // These ids must be present, but others may be too: the set is tested for members, not for
    // equality, and an id listed twice counts once.
    for (int id : {1, 2, 3, 4, 5, 13, 14, 15, 16, 101, 102, 103, 200, 201, 202, 203, 204, 205, 206, 207})
        EXPECT_TRUE(ids.count(id)) << id;

    auto& missions = wb.Find("missions")->rows;
    ASSERT_GE(missions.size(), 5u);
    for (size_t r = 1; r < missions.size(); ++r) {
        // Mission ids count up from 1 without gaps, so the id equals the row index: missions[1][0]
        // is "1". Inserting a mission in the middle means renumbering those after it.
        EXPECT_EQ(missions[r][0], std::to_string(r));
        EXPECT_TRUE(isKey(missions[r][1])) << missions[r][1];
    }
    auto& pets = wb.Find("petDatas")->rows;
    // The header and three pets. Adding a pet to the workbook means raising this number.
    ASSERT_EQ(pets.size(), 4u);
    for (size_t r = 1; r < pets.size(); ++r) {
        // Pet ids start at 0, unlike mission ids, so row 1 holds "0" and row 3 holds "2".
        EXPECT_EQ(pets[r][0], std::to_string(r - 1));
        EXPECT_TRUE(isKey(pets[r][1]) && isKey(pets[r][2])) << pets[r][1];
    }

    // The header and seven rewards, as in the next sheet.
    EXPECT_EQ(wb.Find("dailyRewards")->rows.size(), 8u);
    EXPECT_EQ(wb.Find("beginerRewards")->rows.size(), 8u);
    auto& wheel = wb.Find("wheelRewards")->rows;
    ASSERT_EQ(wheel.size(), 11u);
    float sum = 0;
    for (size_t r = 1; r < wheel.size(); ++r) {
        float chance = 0;
        ASSERT_TRUE(ReadDecimalNumber(wheel[r][2], chance));
        sum += chance;
    }
    // The comparison has no tolerance, and float addition rounds at each step. Changing or
    // reordering the ten chances can therefore fail here even when they add up to 1 on paper.
    EXPECT_EQ(sum * 100, 100.0f);

    auto& levels = wb.Find("petUpLevels")->rows;
    // The header and levels 0 to 40 make 42 rows, so level n stands in row n + 1 and level 40 in
    // row 41.
    ASSERT_EQ(levels.size(), 42u);
    EXPECT_EQ(levels[1], (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(levels[2], (std::vector<std::string>{"1", "100"}));
    EXPECT_EQ(levels[41][0], "40");
}
