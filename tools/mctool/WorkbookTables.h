#pragma once
// TablesFromWorkbook: builds the table record (ExcelData) from the designers' game workbook. Each table
// is a sheet named after its list (missions, imgMappings, dailyRewards, beginerRewards, wheelRewards,
// petDatas, petUpLevels) whose first row holds the member names; every further non-empty row is one
// table row, kept in sheet order. Columns may stand in any order; other columns are ignored.
#include <string>

#include "frame/ExcelData.h"
#include "frame/xlsx/XlsxReader.h"

// False with a one-line reason naming the sheet, row and column on a missing sheet or column or a cell
// that does not hold its column's type.
bool TablesFromWorkbook(const xlsx::Workbook& book, ExcelData& out, std::string& error);
