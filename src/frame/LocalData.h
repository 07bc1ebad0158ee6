#pragma once
// LocalData: the player's save record: progress, coins, lives, quests, props, stars, pets and settings.
// The game root owns it for the whole run and every part changes it in place; SaveCodec turns it into
// the save file and back, and FileTool writes and loads that file. Members are in file order.
//
// The member initialisers hold the start values that do not depend on the clock or the tables; Fresh()
// adds the times, the 200 level entries and the three pets. The lists that come from the tables (quest
// progress, props, head pictures, shooter skins) are filled by the game root when it makes a new record.
#include <string>

#include "engine/DateTime.h"
#include "frame/DailyRewardState.h"
#include "frame/GamePetData.h"
#include "frame/GameProp.h"
#include "frame/LanguageType.h"
#include "frame/LevelStar.h"
#include "frame/MissionProgress.h"
#include "frame/StarBoxReward.h"
#include "frame/UserItem.h"
#include "frame/nrbf/RecordList.h"

struct LocalData {
    std::string version = "1.0";  // data version of the record
    mc::DateTime leavegameTime;   // local time of the last save
    bool firstPlay = true;
    int currentLevel = 1;  // 9999 for the endless mode
    int maxLevel = 1;      // highest level unlocked
    int currentMoney = 100;
    int currentHeart = 30;
    int MaxHeart = 30;
    int LiftTime = 180;        // seconds per life of refill time
    mc::DateTime huiman_Time;  // when the lives will be full again
    int OnlineLiftTime = 0;    // seconds spent away from the game
    nrbf::RecordList<MissionProgress> missionProgresses;
    nrbf::RecordList<GameProp> gameProps;
    int headImgIndex = 201;
    int shooterIndex = 101;
    bool musicOpen = true;
    bool VoiceOpen = true;
    nrbf::RecordList<LevelStar> levelStars;  // levels 1 to 200 in order
    DailyRewardState dailyRewardState;
    nrbf::RecordList<UserItem> headimgs;
    nrbf::RecordList<UserItem> shooter;
    DailyRewardState beginRewardState;
    int saveMoneyNum = 0;  // coins in the piggy bank
    StarBoxReward starBoxReward;
    LanguageType gameLanguageType = LanguageType::Japanese;
    mc::DateTime missionTime;  // last daily quest reset
    float endLessScore = 0;
    nrbf::RecordList<GamePetData> gamePetDatas;

    // Number of level entries a new record starts with.
    static constexpr int kLevelCount = 200;

    // A new record with every start value that needs no table: leavegameTime and missionTime = now,
    // levels 1 to 200 with 0 stars, pet 1 unlocked and fitted, pets 2 and 3 locked.
    static LocalData Fresh(const mc::DateTime& now);

    bool operator==(const LocalData&) const = default;
};
