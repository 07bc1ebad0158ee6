#pragma once
// MissionProgress: the save record's progress of one daily quest of the workbook.

struct MissionProgress {
    int missionId = 0;    // a quest id of the workbook
    int currentNums = 0;  // steps done
    int totalNums = 0;    // steps needed (the quest's number)
    bool gotIt = false;   // reward taken

    bool operator==(const MissionProgress&) const = default;
};
