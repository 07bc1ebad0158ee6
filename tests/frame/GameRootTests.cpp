// Start-up of the game root: tables, first-start record, saving, damaged saves, items and quests.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "EngineReset.h"
#include "TestFolder.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "frame/FBMgr.h"
#include "frame/FileTool.h"
#include "frame/GameRoot.h"
#include "frame/SaveCodec.h"

namespace fs = std::filesystem;

namespace {

// The rows fix the numbers expected further down: seven starting items, two shooters, and heads on
// both sides of the accepted range. Item 20 is in the catalogue but not in the starting record,
// which lets a test add it as something new.
ExcelData SampleTables() {
    ExcelData t;
    t.imgMappings = {
        {"item_coin", "金币", 1},      {"item_food_1", "小鱼干", 2}, {"item_food_2", "罐头", 3},
        {"item_food_3", "鸡腿", 4},    {"item_food_4", "牛排", 5},   {"skill_thunder", "闪电箭", 13},
        {"skill_wind", "飓风", 14},    {"skill_meteor", "陨石", 16}, {"shooter_101", "炮台1", 101},
        {"shooter_102", "炮台2", 102}, {"head_200", "头像0", 200},   {"head_201", "头像1", 201},
        {"head_202", "头像2", 202},    {"head_208", "头像8", 208},   {"item_x", "新道具", 20}};
    t.missions = {{1, "观看广告", 3, "1-200|13-1", "金币"}, {2, "消除红球", 50, "1-100|2-1", "金币"}};
    return t;
}

// SetUp and TearDown pass the same set, so what one prepares the other clears.
constexpr mc::test::EngineParts kParts{.clock = true, .log = mc::test::LogCapture::Keep};

struct GameRootTest : ::testing::Test {
    fs::path dir = mc::test::TestFolder("mc_root");
    void SetUp() override {
        mc::test::ResetEngine(kParts);
        // The folder is emptied before anything is written, so a test starts without a save file
        // and its first Boot() is a true first start.
        mc::test::FreshFolder(dir);
        fs::create_directories(dir / "res/StreamingAssets");
        mc::Device::SetDataPath((dir / "res").string());
        mc::Device::SetPersistentDataPath((dir / "data").string());
        WriteTables(SampleTables());
        // The event list is shared by the whole process; left alone, it would carry events of an
        // earlier test into the counts.
        FBMgr::Events().clear();
    }
    void TearDown() override {
        mc::test::ClearEngine(kParts);
        mc::test::RemoveFolder(dir);
    }
    void WriteTables(const ExcelData& t) {
        auto bytes = SaveCodec::Encode(t);
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before a following Boot() reads them. It replaces an existing table file but cannot
        // create the folder, which SetUp does.
        std::ofstream(dir / "res/StreamingAssets/ExcelData.save", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Starts a root and steps the world until its record is loaded. The node owns the returned
    // component: after Quit() the pointer, and any reference into its record, is dead and Boot()
    // has to be called again.
    GameRoot* Boot() {
        mc::Node* n = mc::Node::Create("GameRoot");
        auto* root = n->AddComponent<GameRoot>();
        root->gameConfig.versionCode = "1.0";
        // Loading happens during a step, not while the component is added. Three steps are the
        // limit, so a root that never becomes ready fails the check below instead of hanging.
        for (int i = 0; i < 3 && !root->dataReady; ++i) mc::World::Get().Step(1 / 120.f);
        EXPECT_TRUE(root->dataReady);
        return root;
    }
    // Ends the run the way the app does: quit notice, then the root goes.
    void Quit() {
        // The notice must come first, while the root still exists to save. Reset then destroys it,
        // which asks for a save a second time.
        mc::World::Get().SendApplicationQuit();
        mc::World::Get().Reset();
    }
    std::string SavePath() const { return (dir / "data/SaveData.txt").string(); }
    // Gives -1 for an item that has no entry, to tell it from one held with a count of 0.
    static int Prop(const LocalData& d, int id) {
        for (auto& p : d.gameProps)
            if (p.propId == id) return p.propNums;
        return -1;
    }
};

TEST_F(GameRootTest, FirstStartMakesTheStartingRecord) {
    GameRoot* root = Boot();
    const LocalData& d = root->LocalData();
    EXPECT_EQ(d.currentMoney, 100);
    EXPECT_EQ(d.currentHeart, 30);
    EXPECT_EQ(d.maxLevel, 1);
    ASSERT_EQ(d.levelStars.size(), 200u);
    // Levels count from 1 and the list from 0, so level n sits at index n - 1.
    EXPECT_EQ(d.levelStars[199].level, 200);
    EXPECT_EQ(d.headImgIndex, 201);
    EXPECT_EQ(d.shooterIndex, 101);
    // Head pictures 200..207 only (208 is outside), 201 owned; 200 listed but not owned.
    ASSERT_EQ(d.headimgs.size(), 3u);
    EXPECT_EQ(d.headimgs[0].id, 200);
    EXPECT_FALSE(d.headimgs[0].have);
    EXPECT_TRUE(d.headimgs[1].have);
    ASSERT_EQ(d.shooter.size(), 2u);
    EXPECT_TRUE(d.shooter[0].have);
    EXPECT_FALSE(d.shooter[1].have);
    ASSERT_EQ(d.gamePetDatas.size(), 3u);
    EXPECT_TRUE(d.gamePetDatas[0].UnLock && d.gamePetDatas[0].IsFit);
    ASSERT_EQ(d.gameProps.size(), 7u);
    // Items follow the order of the table rows. Id 1 is absent because coins are kept in
    // currentMoney, and 20 because it is no starting item.
    const int ids[] = {2, 3, 4, 5, 13, 14, 16}, counts[] = {1, 10, 10, 100, 1, 0, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(d.gameProps[i].propId, ids[i]);
        EXPECT_EQ(d.gameProps[i].propNums, counts[i]);
    }
    EXPECT_EQ(d.gameProps[0].propName, "小鱼干");
    ASSERT_EQ(d.missionProgresses.size(), 2u);
    EXPECT_EQ(d.missionProgresses[1].totalNums, 50);
    // The registration event marks a first start; the next test checks that a start with a stored
    // record does not send it.
    int registrations = 0;
    for (auto& e : FBMgr::Events()) registrations += e.name == "fb_complete_registration";
    EXPECT_EQ(registrations, 1);
}

TEST_F(GameRootTest, QuittingTwiceWritesOnceAndTheNextStartReadsIt) {
    GameRoot* root = Boot();
    root->LocalData().currentMoney = 777;
    Quit();  // quit notice and destruction both ask to save
    EXPECT_TRUE(mc::Log::Contains("离线时间："));
    int saves = 0;
    // rfind with position 0 matches only at the start of the line. This line is logged with the
    // quit save, so counting it counts the saves.
    for (auto& [lvl, m] : mc::Log::Captured()) saves += m.rfind("离线时间：", 0) == 0;
    EXPECT_EQ(saves, 1);
    // Drops the events of the first run, so the loop below judges the second start alone.
    FBMgr::Events().clear();
    root = Boot();
    EXPECT_EQ(root->LocalData().currentMoney, 777);
    for (auto& e : FBMgr::Events()) EXPECT_NE(e.name, "fb_complete_registration");
}

TEST_F(GameRootTest, DamagedSaveIsKeptAsideAndTheBackupIsUsed) {
    GameRoot* root = Boot();
    // Three amounts tell the outcomes apart: 600 would mean the damaged file was used, 500 the
    // backup, and 100 a fresh record.
    root->LocalData().currentMoney = 500;
    Quit();
    root = Boot();
    root->LocalData().currentMoney = 600;
    Quit();  // SaveData.txt holds 600, the backup 500
    {
        // Opened for reading and writing so that the file keeps its content and only six bytes
        // change. The block closes the stream before the file is cut to 40 bytes.
        std::fstream f(SavePath(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(20);
        f.write("\xff\xff\xff\xff\xff\xff", 6);
    }
    fs::resize_file(SavePath(), 40);
    root = Boot();
    EXPECT_EQ(root->LocalData().currentMoney, 500);
    bool keptAside = false;
    // The name carries a suffix after "corrupt-", so only its beginning is compared.
    for (auto& e : fs::directory_iterator(dir / "data"))
        keptAside |= e.path().filename().string().find("SaveData.txt.corrupt-") == 0;
    EXPECT_TRUE(keptAside);
}

TEST_F(GameRootTest, QuitBeforeTheRecordIsReadDoesNotOverwriteTheSave) {
    GameRoot* root = Boot();
    root->LocalData().currentMoney = 321;
    Quit();
    mc::Node* n = mc::Node::Create("GameRoot");
    // This root exists but never gets a step, so it holds no loaded record. Had it saved on
    // quitting, the next start would not find 321.
    n->AddComponent<GameRoot>();
    Quit();  // no frame ran: the record was never read
    root = Boot();
    EXPECT_EQ(root->LocalData().currentMoney, 321);
}

TEST_F(GameRootTest, BackgroundSavesKeepProgressWithoutUsingUpTheQuitSave) {
    GameRoot* root = Boot();
    root->LocalData().currentMoney = 42;
    mc::World::Get().SendApplicationPause(true);
    std::vector<uint8_t> bytes;
    std::string err;
    // Reads the file itself rather than the root's record, since only the file shows that the
    // pause really saved.
    ASSERT_TRUE(FileTool::ReadFile(SavePath(), bytes, err));
    LocalData onDisk;
    ASSERT_TRUE(FileTool::Deserialize(bytes, LocalData{}, onDisk));
    EXPECT_EQ(onDisk.currentMoney, 42);
    // isSave is what keeps the quit save from running twice. A background save must leave it
    // unset, or progress made after coming back would be lost at quitting.
    EXPECT_FALSE(root->isSave);
}

TEST_F(GameRootTest, AddPropAndMissionRules) {
    GameRoot* root = Boot();
    LocalData& d = root->LocalData();
    // For shooters the amount does not matter: 101 is already owned and stays so, 102 becomes
    // owned.
    root->AddProp(101, 5);
    EXPECT_TRUE(d.shooter[0].have);
    root->AddProp(102, 5);
    EXPECT_TRUE(d.shooter[1].have);
    EXPECT_EQ(Prop(d, 102), -1);  // cosmetics change no count
    root->AddProp(3, -1);
    EXPECT_EQ(Prop(d, 3), 9);
    // An item known to the catalogue but not yet held gets a new entry at the end, with its name
    // taken from the table.
    root->AddProp(20, 2);
    ASSERT_EQ(d.gameProps.back().propId, 20);
    EXPECT_EQ(d.gameProps.back().propName, "新道具");
    EXPECT_EQ(d.gameProps.back().propNums, 2);
    size_t before = d.gameProps.size();
    root->AddProp(999, 1);  // unknown to the catalogue: ignored
    EXPECT_EQ(d.gameProps.size(), before);
    // Id 1 goes to the money instead of an item entry: 100 + 50 = 150.
    root->AddProp(1, 50);
    EXPECT_EQ(d.currentMoney, 150);
    // A full mission must not count past its total, while the second one, at 0 of 50, moves to 1.
    d.missionProgresses[0].currentNums = 3;  // already full (3 of 3)
    root->AddMissionNums(1);
    EXPECT_EQ(d.missionProgresses[0].currentNums, 3);
    root->AddMissionNums(2);
    EXPECT_EQ(d.missionProgresses[1].currentNums, 1);
}

TEST_F(GameRootTest, CountsStopAtTheEndsOfAnIntInsteadOfWrapping) {
    GameRoot* root = Boot();
    LocalData& d = root->LocalData();
    struct Case {
        int typeId, start, add, expect;
    } cases[] = {{1, 200, INT_MAX, INT_MAX}, {1, INT_MIN + 5, -10, INT_MIN}, {1, INT_MAX - 1, 1, INT_MAX},
                 {3, 10, INT_MAX, INT_MAX},  {3, INT_MAX, INT_MAX, INT_MAX}, {3, -20, INT_MIN, INT_MIN},
                 {1, INT_MAX, INT_MIN, -1}};
    for (const Case& c : cases) {
        // Points at the money or at the item's own count. The pointer outlives the AddProp call
        // because id 3 already has an entry, so the list does not grow and move.
        int* count = &d.currentMoney;
        if (c.typeId != 1)
            for (auto& p : d.gameProps)
                if (p.propId == c.typeId) count = &p.propNums;
        *count = c.start;
        root->AddProp(c.typeId, c.add);
        EXPECT_EQ(*count, c.expect) << c.typeId << ": " << c.start << " + " << c.add;
    }
}

TEST_F(GameRootTest, OutOfRangeValuesOfAStoredRecordAreBroughtIntoRange) {
    GameRoot* root = Boot();
    LocalData& d = root->LocalData();
    // Two different rules apply on loading. Levels and stars go to the nearest end of their range,
    // so 150 becomes 100, 7 stars become 3 and -2 become 0. A reward day outside its range starts
    // over at 1, even when it was too high. The money shows that valid members pass through
    // unchanged.
    d.maxLevel = 150;
    d.dailyRewardState.day = 9;
    d.beginRewardState.day = 0;
    d.levelStars[3].starNum = 7;
    d.levelStars[4].starNum = -2;
    d.currentMoney = 4321;
    Quit();
    root = Boot();
    EXPECT_EQ(root->LocalData().maxLevel, 100);
    EXPECT_EQ(root->LocalData().dailyRewardState.day, 1);
    EXPECT_EQ(root->LocalData().beginRewardState.day, 1);
    EXPECT_EQ(root->LocalData().levelStars[3].starNum, 3);
    EXPECT_EQ(root->LocalData().levelStars[4].starNum, 0);
    EXPECT_EQ(root->LocalData().currentMoney, 4321);
    // The lower end needs a start of its own, since one record holds only one maxLevel.
    root->LocalData().maxLevel = -4;
    Quit();
    EXPECT_EQ(Boot()->LocalData().maxLevel, 1);
}

TEST_F(GameRootTest, NewerSaveVersionKeepsTheStoredMembers) {
    GameRoot* root = Boot();
    // Boot() sets the game's version to 1.0, so this record looks as if a later game had written
    // it. Neither its version nor its progress may be reset.
    root->LocalData().version = "2.0";
    root->LocalData().maxLevel = 37;
    Quit();
    root = Boot();
    EXPECT_EQ(root->LocalData().version, "2.0");
    EXPECT_EQ(root->LocalData().maxLevel, 37);
    EXPECT_EQ(root->LocalData().levelStars.size(), 200u);
}

TEST_F(GameRootTest, MissingTablesGiveAFreshRecordWithEmptyTableLists) {
    fs::remove(dir / "res/StreamingAssets/ExcelData.save");
    GameRoot* root = Boot();
    // The failed read is logged, but the start goes on: the members that do not depend on tables
    // still get their starting values.
    EXPECT_TRUE(mc::Log::Contains("加载Excel数据:"));
    EXPECT_TRUE(mc::Log::Contains("No tables were read"));
    EXPECT_TRUE(root->LocalData().gameProps.empty());
    EXPECT_TRUE(root->LocalData().headimgs.empty());
    EXPECT_EQ(root->LocalData().currentMoney, 100);
}

TEST_F(GameRootTest, TablesReadableAgainGiveTheRecordWhatItLacksAndKeepWhatItHas) {
    fs::remove(dir / "res/StreamingAssets/ExcelData.save");
    GameRoot* root = Boot();
    // The reference ends with the Quit() below; the loop fetches the record anew after each start.
    LocalData& first = root->LocalData();
    ASSERT_TRUE(first.missionProgresses.empty());
    first.currentMoney = 640;
    first.maxLevel = 9;
    // What the player came by meanwhile stays as it is.
    first.shooter.push_back(UserItem{102, true});
    // The count is 4 on purpose: a new entry for item 3 would start at 10, so the check below can
    // tell a kept entry from a replaced one.
    first.gameProps.push_back(GameProp{"罐头", 4, 3});
    Quit();

    WriteTables(SampleTables());
    // What is lacking gets added behind what is there, so 102 stays in front of 101 and six items
    // join the one held. The second pass expects the same sizes, which would grow if a start added
    // entries again.
    for (int start = 0; start < 2; ++start) {  // the second start finds nothing missing
        SCOPED_TRACE(start);
        root = Boot();
        const LocalData& d = root->LocalData();
        EXPECT_EQ(d.currentMoney, 640);
        EXPECT_EQ(d.maxLevel, 9);
        ASSERT_EQ(d.missionProgresses.size(), 2u);
        EXPECT_EQ(d.missionProgresses[1].missionId, 2);
        EXPECT_EQ(d.missionProgresses[1].totalNums, 50);
        EXPECT_EQ(d.missionProgresses[1].currentNums, 0);
        ASSERT_EQ(d.headimgs.size(), 3u);
        EXPECT_TRUE(d.headimgs[1].id == 201 && d.headimgs[1].have);
        ASSERT_EQ(d.shooter.size(), 2u);
        EXPECT_TRUE(d.shooter[0].id == 102 && d.shooter[0].have);
        EXPECT_TRUE(d.shooter[1].id == 101 && d.shooter[1].have);
        ASSERT_EQ(d.gameProps.size(), 7u);
        EXPECT_EQ(Prop(d, 3), 4);
        EXPECT_EQ(Prop(d, 2), 1);
        EXPECT_EQ(Prop(d, 5), 100);
        EXPECT_EQ(Prop(d, 16), 0);
        Quit();
    }
}

}  // namespace

// A save that cannot be written (here a folder stands where the temporary file goes) leaves the file
// alone, logs one line, tells the interface, and the next save point writes the progress.
TEST_F(GameRootTest, AFailedSaveIsReportedOnceAndTheNextSavePointWritesTheProgress) {
    GameRoot* root = Boot();
    root->LocalData().currentMoney = 55;
    mc::World::Get().SendApplicationPause(true);  // a good save: 55 on disk
    std::vector<bool> reports;
    // The callback captures nothing and reaches the list through this static pointer, which is set
    // anew on each run because the list itself is local.
    static std::vector<bool>* seen = nullptr;
    seen = &reports;
    GameRoot::onSaveFailed = [](bool away) { seen->push_back(away); };
    fs::create_directory(FileTool::TempPath(SavePath()));
    // Cleared after the good save, so the count below covers the failing one alone.
    mc::Log::ClearCaptured();
    root->LocalData().currentMoney = 66;
    mc::World::Get().SendApplicationFocus(false);
    int failures = 0;
    for (auto& [lvl, m] : mc::Log::Captured()) failures += m.find("Save failed") != std::string::npos;
    EXPECT_EQ(failures, 1);
    // The flag is true for a save made on going to the background and false for one made on
    // quitting, as the last part shows.
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_TRUE(root->SaveFailing());
    // Reads the record by path and needs no root, so it still works after Quit().
    auto onDisk = [&] {
        std::vector<uint8_t> bytes;
        std::string err;
        LocalData d;
        EXPECT_TRUE(FileTool::ReadFile(SavePath(), bytes, err) &&
                    FileTool::Deserialize(bytes, LocalData{}, d));
        return d.currentMoney;
    };
    EXPECT_EQ(onDisk(), 55);

    // The next save point writes the progress once the disk takes it again.
    fs::remove(FileTool::TempPath(SavePath()));
    // A new amount, so that 77 on disk proves the current record was written, not the 66 that
    // failed before.
    root->LocalData().currentMoney = 77;
    mc::World::Get().SendApplicationPause(true);
    EXPECT_EQ(onDisk(), 77);
    EXPECT_TRUE(mc::Log::Contains("Saved again"));
    EXPECT_FALSE(root->SaveFailing());

    // A quit save that fails is reported once (not again when the root goes) and keeps the last save.
    fs::create_directory(FileTool::TempPath(SavePath()));
    root->LocalData().currentMoney = 88;
    Quit();
    // Quit() asks for a save twice, yet only one false joins the list.
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(onDisk(), 77);
    // The callback would otherwise stay set for later tests and write into a list that is gone.
    GameRoot::onSaveFailed = nullptr;
}

TEST_F(GameRootTest, ASaveWithFewerThan200LevelsIsFilledTo200) {
    LocalData d = LocalData::Fresh(mc::Device::Now());
    // Written straight to disk without starting a root, because a root would fill the list before
    // saving. No start has made the data folder yet, so the test creates it.
    d.levelStars.resize(50);
    d.levelStars[4].starNum = 3;
    fs::create_directories(dir / "data");
    ASSERT_TRUE(FileTool::Serialize(SavePath(), d));
    GameRoot* root = Boot();
    const auto& stars = root->LocalData().levelStars;
    ASSERT_EQ(stars.size(), 200u);
    EXPECT_EQ(stars[4].starNum, 3);
    // The added levels run on from the stored ones: index 50 is level 51, with no stars. Level 5
    // keeps its three.
    for (int i = 50; i < 200; ++i) EXPECT_TRUE(stars[i].level == i + 1 && stars[i].starNum == 0) << i;
    EXPECT_TRUE(mc::Log::Contains("levelStars held 50 levels"));
}
