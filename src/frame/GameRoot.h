#pragma once
// The one object that lives for the whole run: reads the tables and then the save record at start-up,
// holds both for every other part, grants items and counts quest steps, and writes the record back
// when the application ends (and, so that a killed app loses nothing, whenever it goes to the
// background). Placed in the title scene with its gameConfig.
#include <string>

#include "engine/ComponentRegistry.h"
#include "frame/ExcelData.h"
#include "frame/GameConfig.h"
#include "frame/LocalData.h"
#include "frame/MonoSingleton.h"

class GameRoot : public MonoSingleton<GameRoot> {
public:
    MC_COMPONENT(GameRoot)
    bool kittyCat = false;
    bool openSecondLevelLayer = false;
    GameConfig gameConfig;
    bool noad = false;
    bool isSave = false;

    // Set once both records are in place (the hall waits for it).
    bool dataReady = false;
    // What starting the level in play took from the player (the level-start screen sets it; the hall
    // clears it, since a level reached from the hall has ended by then).
    int levelHeartsTaken = 0;
    double levelRefillSecondsAdded = 0;
    // A level that could not be built: gives back what its start took and opens the map in the hall.
    void GiveBackLevelStart();

    ::ExcelData& ExcelData() { return excelData; }
    ::LocalData& LocalData() { return localData; }
    std::string excelDataPath() const;
    std::string localDataPath() const;

    void AddProp(int typeId, int nums);
    void AddMissionNums(int missionId);
    // Writes the record once per run (quit notice or destruction, whichever comes first).
    void SaveData();
    // Writes the record now without using up the once-per-run save (app sent to the background).
    void SaveSnapshot(const std::string& why);
    // True while the last attempt to write the record failed (the progress since is only in memory).
    bool SaveFailing() const { return saveFailing; }

    void ReadExcelData();
    void ReadLocalData();
    // The stored record, or nothing when there is none or it does not decode (see ReadLocalData).
    bool ReadData(::LocalData& out);
    void InitLocalData();
    int CompareVersion(const std::string& newVersion, const std::string& oldVersion);
    void CopyOldData();

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    // Called by AddProp(1, n) so the hall's coin label follows (the hall sets it when it exists).
    static inline void (*onCoinsChanged)() = nullptr;
    // Called when a save could not be written, so the player can be told; away is true when the save
    // ran because the game went to the background or lost focus (the interface layer sets it).
    static inline void (*onSaveFailed)(bool away) = nullptr;

private:
    mc::Routine LoadExcel(std::string path);
    // The record a first start makes (without the registration event).
    void BuildFresh(::LocalData& d) const;
    void AddPropTo(::LocalData& d, int typeId, int nums) const;
    // Brings a stored record's out-of-range values back into range and adds the quests, props and
    // cosmetics of the tables that it lacks.
    void RepairRecord(::LocalData& d) const;
    bool WriteSave(const std::string& why, bool away);
    // Brings a record read from a file back to the shape the game relies on (levelStars of 200 levels).
    static void Repair(::LocalData& d, std::string& report);

    ::ExcelData excelData;
    ::LocalData localData;
    ::LocalData storedRecord;  // the record as read, kept for CopyOldData
    bool excelLoaded = false;
    bool saveFailing = false;
    bool quitSaveTried = false;
};
