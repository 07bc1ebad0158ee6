#pragma once
// Sample records shared by the save tests; the interop harness (tests/save/interop/Harness.cs) builds the
// same records on the reference serialiser's side, so both must change together.
#include "frame/ExcelData.h"
#include "frame/LocalData.h"

// Every member away from its start value, lists grown past their size, one list with capacity 300,
// a repeated prop name, date-times of all three kinds.
LocalData SampleLocalData();
// LocalData::Fresh at 2024-01-01 12:00 local time, before any table-derived entries.
LocalData FreshSampleLocalData();
ExcelData SampleExcelData();
