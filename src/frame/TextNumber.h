#pragma once
// Numbers that the game's data files write as text ("12", "2.5", "3/7/11"): decimal, with a point as
// the decimal separator whatever the device's locale. Surrounding blanks are allowed, nothing else.
#include <string>
#include <vector>

// A decimal 32-bit integer with an optional sign: "7", "-12", " 40 ". Not "", "7.0", "1e3", "0x1F".
bool ReadDecimalInt(const std::string& text, int& out);

// A finite decimal number: "2.5", "-0.75", "3", ".5", "1e-3". Not "", "1,5", "nan", "inf", "0x1p3",
// nor a value beyond the range of a float.
bool ReadDecimalNumber(const std::string& text, float& out);

// Decimal integers joined by sep: "3/7/11" -> 3, 7, 11. An empty text is an empty list; an empty
// piece ("3//7", "3/") or a piece that is not an integer makes the whole text invalid.
bool ReadIntList(const std::string& text, char sep, std::vector<int>& out);
