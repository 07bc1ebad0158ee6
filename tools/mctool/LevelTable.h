#pragma once
// LevelTable: reads the designers' level table, one sheet of a workbook with a heading row and one row a
// level, into the level configuration and path file of each level. Columns (by heading, any order):
//
//   level        1-100, 9999, or a new level up to 99999
//   label        difficulty label (free text)
//   shape        path family (spiral, serpentine, double, figure8)
//   params       the family's parameters, "name=value ..."
//   shootX/Y     the shooter's place
//   colorNum     colours 1-4          ballNum     balls in the queue      ballSpeed   chain speed
//   runWeights   weights of run lengths 1-5, "10/25/40/20/5"
//   goal         clear | timer | dragonfly        time   seconds (timer)   dragonflies  "8/20/33"
//   ballColor    the fixed queue of levels 1-3, one colour digit a ball
//   snow tengman wenhao shitou yanjiang thunder   queue positions of placed special balls, "6/21"
//   jiansu zanting daotui                        timed buffs of each kind in the level's bag
//   star1 star2 star3                            star scores      map   background number
//   track        a hand-made track instead of shape and params: content/tracks/<track>.json
//
// Every bad cell is reported as "<sheet>!<cell>: <what is wrong>". A cell that reads is judged by the
// level rules (track/LevelRules, the same rules the editor and the game apply) and the path by PathRules.
#include <string>
#include <vector>

#include "frame/GameLevelConfig.h"
#include "frame/LevelPosConfig.h"
#include "frame/xlsx/XlsxReader.h"
#include "track/LevelRules.h"

// A whole table has a row for each adventure level 1..kLastAdventureLevel and one for the endless level;
// it may hold rows for new levels too.
constexpr int kLastAdventureLevel = LevelRules::kLastAdventureLevel;
constexpr int kEndlessLevel = LevelRules::kEndlessLevel;

struct LevelTableRow {
    int sheetRow = 0;  // 1-based, as the spreadsheet shows it
    GameLevelConfig config;
    LevelPosConfig path;
    std::string shape;
    std::string track;  // the hand-made track the path comes from ("" when it is a shape)
    mc::Vec3 shooter;
    float pathLength = 0;
    float nearestLane = 0;
    float shooterDistance = 0;
    int crossings = 0;
};

// Reads every non-empty row, with the tracks that rows name from tracksDir. Returns false with the
// reasons (at most maxErrors) when any cell is bad; out then holds only the rows that read.
bool ReadLevelTable(const xlsx::Sheet& sheet, std::vector<LevelTableRow>& out,
                    std::vector<std::string>& errors, const std::string& tracksDir = "",
                    size_t maxErrors = 200);

// Adds an error for each level of a whole table that rows lack.
void CheckAllLevels(const std::string& sheetName, const std::vector<LevelTableRow>& rows,
                    std::vector<std::string>& errors);

// "A", "B", ..., "Z", "AA": the column letters of a 0-based column.
std::string ColumnLetters(size_t column);
