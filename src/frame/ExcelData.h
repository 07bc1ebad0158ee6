#pragma once
// ExcelData: the read-only tables made from the designers' workbook (the table file ExcelData.save):
// quests, item catalogue, daily and beginner rewards, wheel slots, pets and the pet level curve, each
// in workbook row order. The game root reads it at start-up; everything else only reads it.
#include "frame/BeginerReward.h"
#include "frame/DailyReward.h"
#include "frame/ImgMapping.h"
#include "frame/Mission.h"
#include "frame/PetData.h"
#include "frame/PetUpLevel.h"
#include "frame/WheelReward.h"
#include "frame/nrbf/RecordList.h"

struct ExcelData {
    nrbf::RecordList<Mission> missions;
    nrbf::RecordList<ImgMapping> imgMappings;
    nrbf::RecordList<DailyReward> dailyRewards;
    nrbf::RecordList<BeginerReward> beginerRewards;
    nrbf::RecordList<WheelReward> wheelRewards;
    nrbf::RecordList<PetData> petDatas;
    nrbf::RecordList<PetUpLevel> petUpLevels;

    bool operator==(const ExcelData&) const = default;
};
