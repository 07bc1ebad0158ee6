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

private:
    mc::Routine LoadExcel(std::string path);
    // The record a first start makes (without the registration event).
    void BuildFresh(::LocalData& d) const;
    void AddPropTo(::LocalData& d, int typeId, int nums) const;
    // Brings a stored record's out-of-range values back into range and adds the quests, props and
    // cosmetics of the tables that it lacks.
    void RepairRecord(::LocalData& d) const;
    bool WriteSave();

    ::ExcelData excelData;
    ::LocalData localData;
    ::LocalData storedRecord;  // the record as read, kept for CopyOldData
    bool excelLoaded = false;
};
