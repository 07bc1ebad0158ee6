/*
 * Builds fixed records for the save tests from constants and short loops, reading no file and
 * taking its times from fixed dates. The filled LocalData is set member by member, the fresh one
 * comes from LocalData::Fresh with a given time, and the ExcelData holds small tables that share
 * ids and prop names with each other.
 */
#include "SampleRecords.h"

using mc::DateTime;
using mc::DateTimeKind;

LocalData SampleLocalData() {
    LocalData d;
    d.version = "1.0";
    d.leavegameTime = DateTime::FromCivil(2024, 5, 6, 7, 8, 9, DateTimeKind::Local);
    d.firstPlay = false;
    d.currentLevel = 12;
    d.maxLevel = 15;
    d.currentMoney = 1234;
    d.currentHeart = 25;
    d.MaxHeart = 30;
    d.LiftTime = 180;
    d.huiman_Time = DateTime::FromCivil(2024, 5, 6, 8, 0, 0, DateTimeKind::Utc);
    d.OnlineLiftTime = 360;
    d.missionProgresses = {{1, 3, 5, false}, {2, 10, 10, true}, {3, 0, 20, false}, {4, 7, 7, false}};
    // Only 4 entries exist although the shape names 300, so capacity and count differ here.
    d.missionProgresses.shape = {300, 4, 4};  // made with room for 300
    // 技能 appears twice, told apart by the last number, 14 and 16; its middle values also cover
    // zero and a negative.
    d.gameProps = {{"小鱼干", 1, 2},  {"猫粮", 10, 3}, {"罐头", 10, 4}, {"牛奶", 100, 5},
                   {"雷电箭", 1, 13}, {"技能", 0, 14}, {"技能", -2, 16}};
    d.headImgIndex = 203;
    d.shooterIndex = 102;
    d.musicOpen = true;
    d.VoiceOpen = false;
    // level % 4 cycles through 1, 2, 3, 0, so levels 4 and 200 both get 0.
    for (int level = 1; level <= 200; ++level) d.levelStars.push_back({level, level % 4});
    d.dailyRewardState = {3, true, DateTime::FromCivil(2024, 5, 5, 10, 0, 0, DateTimeKind::Unspecified)};
    // Ids 200 to 202 get true and 203 to 207 false, so headImgIndex 203 above names an entry whose
    // flag is false.
    for (int id = 200; id <= 207; ++id) d.headimgs.push_back({id, id <= 202});
    d.shooter = {{101, true}, {102, true}, {103, false}};
    d.beginRewardState = {1, false, DateTime{}};
    d.saveMoneyNum = 77;
    d.starBoxReward = {2, true};
    d.gameLanguageType = LanguageType::Korean;
    d.missionTime = DateTime::FromCivil(2024, 5, 6, 0, 0, 0, DateTimeKind::Local);
    d.endLessScore = 0.1f;
    d.gamePetDatas = {GamePetData(1, 120, true, true), GamePetData(2, 0, true, false),
                      GamePetData(3, 0, false, false)};
    return d;
}

LocalData FreshSampleLocalData() {
    return LocalData::Fresh(DateTime::FromCivil(2024, 1, 1, 12, 0, 0, DateTimeKind::Local));
}

ExcelData SampleExcelData() {
    ExcelData x;
    x.missions = {{1, "观看广告", 3, "1-200|13-1", "金币"},
                  {2, "消除小球", 100, "1-100|2-1", "金币"},
                  {3, "使用道具", 5, "1-200|13-1", "雷电箭"},
                  {4, "收集蜻蜓", 10, "1-300|14-1", "金币"}};
    x.imgMappings = {{"coin", "金币", 1},
                     {"food1", "小鱼干", 2},
                     {"skill13", "雷电箭", 13},
                     {"shooter101", "shooter101", 101},
                     {"head200", "head200", 200}};
    // Even i gives 13|1 and odd i gives 1|500: three of the former, four of the latter.
    for (int i = 1; i <= 7; ++i) x.dailyRewards.push_back({i, i % 2 == 0 ? "13|1" : "1|500"});
    for (int i = 1; i <= 7; ++i) x.beginerRewards.push_back({i, "1|500"});
    x.wheelRewards = {{1, "1|100", 0.5f}, {2, "13|1", 0.3f}, {3, "1|500", 0.2f}};
    x.petDatas = {{0, "猫咪", "技能描述1"}, {1, "小狗", "技能描述2"}, {2, "兔子", "技能描述3"}};
    // The second value is the level squared times 10: 0 at level 0, 250 at 5, 16000 at 40.
    for (int level = 0; level <= 40; ++level) x.petUpLevels.push_back({level, level * level * 10});
    return x;
}
