#include "frame/GameRoot.h"

#include <algorithm>
#include <string>

#include "engine/Device.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "frame/FBMgr.h"
#include "frame/FileTool.h"
#include "frame/GameLog.h"
#include "frame/SaturatingInt.h"
#include "frame/SaveCodec.h"
#include "frame/VersionCompare.h"

namespace {
// The starting props: id and count, granted in this order on a first start.
constexpr int kStartProps[][2] = {{2, 1}, {3, 10}, {4, 10}, {5, 100}, {13, 1}, {14, 0}, {16, 0}};
// The last adventure level, the days of a reward cycle and the stars a level can earn.
constexpr int kLastLevel = 100;
constexpr int kRewardDays = 7;
constexpr int kMostStars = 3;
}  // namespace

std::string GameRoot::excelDataPath() const {
    return mc::Device::StreamingAssetsPath() + "/ExcelData.save";
}
std::string GameRoot::localDataPath() const {
    return mc::Device::PersistentDataPath() + "/SaveData.txt";
}

void GameRoot::Fields(mc::FieldVisitor& v) {
    int timeType = static_cast<int>(gameConfig.timeType);
    v.Field("timeType", timeType);
    gameConfig.timeType = static_cast<TimeType>(timeType);
    v.Field("versionCode", gameConfig.versionCode);
    v.Field("noAd", gameConfig.noAd);
    v.Field("noad", noad);
}

void GameRoot::Awake() {
    SingletonAwake();
    kittyCat = true;
    mc::Time::targetFrameRate = 120;
    ReadExcelData();
}

void GameRoot::ReadExcelData() {
    StartRoutine(LoadExcel(excelDataPath()));
}

mc::Routine GameRoot::LoadExcel(std::string path) {
    // The table file is read like a download: the answer comes in a later frame.
    co_await mc::NextFrame();
    std::string bytes, error;
    if (!mc::Resources::ReadFile(path, bytes)) {
        error = "cannot open the file";
    } else if (!SaveCodec::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), excelData,
                                  error)) {
        excelData = ::ExcelData{};
    } else {
        excelLoaded = true;
    }
    if (!excelLoaded) GameLog::PrintCom("加载Excel数据:" + path + "错误：" + error);
    ReadLocalData();
}

void GameRoot::ReadLocalData() {
    ::LocalData stored;
    if (ReadData(stored)) {
        localData = stored;
        storedRecord = stored;
        if (CompareVersion(localData.version, gameConfig.versionCode) == 1) CopyOldData();
        RepairRecord(localData);
    } else {
        InitLocalData();
    }
    dataReady = true;
}

bool GameRoot::ReadData(::LocalData& out) {
    std::string report;
    ::LocalData fresh;
    BuildFresh(fresh);
    FileTool::LoadResult r = FileTool::LoadSaveFile(localDataPath(), fresh, mc::Device::Now(), out, report);
    bool loaded = r == FileTool::LoadResult::Loaded || r == FileTool::LoadResult::LoadedFromBackup;
    if (loaded) Repair(out, report);
    if (!report.empty()) GameLog::PrintCom(report);
    return loaded;
}

void GameRoot::Repair(::LocalData& d, std::string& report) {
    // Every level's stars are looked up by position: a short list would make later wins record nothing.
    size_t had = d.levelStars.size();
    if (had >= static_cast<size_t>(::LocalData::kLevelCount)) return;
    for (int level = static_cast<int>(had) + 1; level <= ::LocalData::kLevelCount; ++level)
        d.levelStars.push_back(LevelStar{level, 0});
    report += "levelStars held " + std::to_string(had) + " levels; filled to " +
              std::to_string(::LocalData::kLevelCount) + " with 0 stars\n";
}

void GameRoot::InitLocalData() {
    if (!excelLoaded)
        GameLog::PrintError("No tables were read (" + excelDataPath() +
                            "): a new record starts without quests, props, head pictures or shooter skins");
    BuildFresh(localData);
    mc::Log::Info("init fb_complete_registration");
    FBMgr::Instance()->SendEvent("fb_complete_registration", "REGISTRATION_METHOD", "Facebook");
}

void GameRoot::BuildFresh(::LocalData& d) const {
    mc::DateTime now = mc::Device::Now();
    d = ::LocalData::Fresh(now);
    d.firstPlay = true;
    d.version = "1.0";
    d.currentLevel = 1;
    d.maxLevel = 1;
    d.leavegameTime = now;
    d.currentHeart = 30;
    d.MaxHeart = 30;
    d.LiftTime = 180;
    d.missionProgresses.clear();
    d.gameProps.clear();
    d.musicOpen = true;
    d.VoiceOpen = true;
    d.currentMoney = 100;
    d.levelStars.clear();
    for (int level = 1; level <= ::LocalData::kLevelCount; ++level)
        d.levelStars.push_back(LevelStar{level, 0});
    d.dailyRewardState = DailyRewardState{};
    d.beginRewardState = DailyRewardState{};
    d.headimgs.clear();
    d.saveMoneyNum = 0;
    d.endLessScore = 0;
    for (auto& row : excelData.imgMappings)
        if (row.id >= 200 && row.id <= 207) d.headimgs.push_back(UserItem{row.id, row.id == 201});
    d.shooter.clear();
    for (auto& row : excelData.imgMappings)
        if (row.id >= 101 && row.id <= 103) d.shooter.push_back(UserItem{row.id, row.id == 101});
    d.headImgIndex = 201;
    d.shooterIndex = 101;
    d.starBoxReward = StarBoxReward{};
    d.gameLanguageType = LanguageType::Japanese;
    d.missionTime = now;
    d.gamePetDatas.clear();
    d.gamePetDatas.push_back(GamePetData(1, 0, true, true));
    d.gamePetDatas.push_back(GamePetData(2, 0, false, false));
    d.gamePetDatas.push_back(GamePetData(3, 0, false, false));
    d.huiman_Time = mc::DateTime{};
    for (auto& p : kStartProps) AddPropTo(d, p[0], p[1]);
    for (auto& m : excelData.missions)
        d.missionProgresses.push_back(MissionProgress{m.id, 0, m.number, false});
}

void GameRoot::RepairRecord(::LocalData& d) const {
    // Values no play can reach, from a damaged or edited save, are brought back into range so the
    // screens that read them go on working.
    if (d.maxLevel > kLastLevel || d.maxLevel < 1) {
        GameLog::PrintCom("Save record: maxLevel " + std::to_string(d.maxLevel) + " brought into 1.." +
                          std::to_string(kLastLevel));
        d.maxLevel = std::clamp(d.maxLevel, 1, kLastLevel);
    }
    for (DailyRewardState* s : {&d.dailyRewardState, &d.beginRewardState})
        if (s->day < 1 || s->day > kRewardDays) s->day = 1;
    for (LevelStar& s : d.levelStars) s.starNum = std::clamp(s.starNum, 0, kMostStars);

    // A record made while the tables could not be read has no quests, props or cosmetics; once the
    // tables are back, add what it lacks and keep everything it has.
    if (!excelLoaded) return;
    auto hasItem = [](const nrbf::RecordList<UserItem>& list, int id) {
        for (const UserItem& u : list)
            if (u.id == id) return true;
        return false;
    };
    for (auto& row : excelData.imgMappings) {
        if (row.id >= 200 && row.id <= 207 && !hasItem(d.headimgs, row.id))
            d.headimgs.push_back(UserItem{row.id, row.id == 201});
        if (row.id >= 101 && row.id <= 103 && !hasItem(d.shooter, row.id))
            d.shooter.push_back(UserItem{row.id, row.id == 101});
    }
    for (auto& p : kStartProps) {
        bool owned = false;
        for (const GameProp& g : d.gameProps) owned = owned || g.propId == p[0];
        if (!owned) AddPropTo(d, p[0], p[1]);
    }
    for (auto& m : excelData.missions) {
        bool listed = false;
        for (const MissionProgress& q : d.missionProgresses) listed = listed || q.missionId == m.id;
        if (!listed) d.missionProgresses.push_back(MissionProgress{m.id, 0, m.number, false});
    }
}

int GameRoot::CompareVersion(const std::string& newVersion, const std::string& oldVersion) {
    return ::CompareVersion(newVersion, oldVersion);
}

void GameRoot::CopyOldData() {
    // A record from a newer build: keep every member this build could read (the reader already filled
    // what it could not with the starting values) instead of installing an empty record.
    GameLog::PrintCom("Save record version " + storedRecord.version + " is newer than this build (" +
                      gameConfig.versionCode + "); keeping the members this build knows");
    localData = storedRecord;
}

void GameRoot::AddProp(int typeId, int nums) {
    AddPropTo(localData, typeId, nums);
    if (typeId == 1 && onCoinsChanged) onCoinsChanged();
}

void GameRoot::AddPropTo(::LocalData& d, int typeId, int nums) const {
    if (typeId == 1) {
        d.currentMoney = AddSaturated(d.currentMoney, nums);
        return;
    }
    if (typeId >= 101 && typeId <= 103) {
        for (auto& s : d.shooter)
            if (s.id == typeId) s.have = true;
        return;
    }
    if (typeId >= 201 && typeId <= 207) {
        for (auto& h : d.headimgs)
            if (h.id == typeId) h.have = true;
        return;
    }
    for (auto& p : d.gameProps)
        if (p.propId == typeId) {
            p.propNums = AddSaturated(p.propNums, nums);
            return;
        }
    for (auto& row : excelData.imgMappings)
        if (row.id == typeId) {
            d.gameProps.push_back(GameProp{row.type, nums, typeId});
            return;
        }
    // An id the catalogue does not know gives nothing.
}

void GameRoot::GiveBackLevelStart() {
    localData.currentHeart += levelHeartsTaken;
    if (levelRefillSecondsAdded != 0)
        localData.huiman_Time = localData.huiman_Time.AddSeconds(-levelRefillSecondsAdded);
    levelHeartsTaken = 0;
    levelRefillSecondsAdded = 0;
    openSecondLevelLayer = true;
}

void GameRoot::AddMissionNums(int missionId) {
    for (auto& m : localData.missionProgresses)
        if (m.missionId == missionId) {
            if (m.currentNums < m.totalNums) ++m.currentNums;
            return;
        }
}

bool GameRoot::WriteSave(const std::string& why, bool away) {
    std::string error;
    if (!FileTool::Serialize(localDataPath(), localData, &error)) {
        // The files on disk are untouched; the record stays in memory and the next save point retries.
        GameLog::PrintError("Save failed (" + why +
                            "), the previous save is kept and the next save point tries again: " + error);
        saveFailing = true;
        if (onSaveFailed) onSaveFailed(away);
        return false;
    }
    mc::Device::FlushPersistentData();
    if (saveFailing) GameLog::PrintCom("Saved again (" + why + ")");
    saveFailing = false;
    return true;
}

void GameRoot::SaveData() {
    // The quit notice and the destruction are one moment: a save that failed at the first is not
    // tried again at the second.
    if (isSave || quitSaveTried) return;
    // Before the record is read there is nothing of ours to write; writing would clobber the file.
    if (!dataReady) return;
    localData.leavegameTime = mc::Device::Now();
    GameLog::PrintCom("离线时间：" + localData.leavegameTime.ToString());
    quitSaveTried = true;
    isSave = WriteSave("quit", false);
}

void GameRoot::SaveSnapshot(const std::string& why) {
    if (isSave || !dataReady) return;
    localData.leavegameTime = mc::Device::Now();
    GameLog::PrintCom("Saving (" + why + ")");
    WriteSave(why, true);
}

void GameRoot::OnApplicationQuit() {
    SaveData();
}
void GameRoot::OnDestroy() {
    SaveData();
}
void GameRoot::OnApplicationPause(bool paused) {
    if (paused) SaveSnapshot("paused");
}
void GameRoot::OnApplicationFocus(bool focused) {
    if (!focused) SaveSnapshot("focus lost");
}
