#pragma once
// CompareVersion: compares the save record's data version with the build's, as the game root does when
// it reads the record. Versions are dotted numbers major.minor[.build[.revision]] (two to four parts),
// compared part by part from the left as numbers; a missing part is lower than any present one.
#include <string>
#include <vector>

// 1 when newVersion is higher than oldVersion, 0 when equal, -1 when lower. 0 when either text is
// empty. A text that is not a version number writes an error to the log and gives 0, so the stored
// record stays in use.
int CompareVersion(const std::string& newVersion, const std::string& oldVersion);

// Reads a version text into its two to four parts; false when it is not one.
bool ParseVersion(const std::string& text, std::vector<int>& parts);
