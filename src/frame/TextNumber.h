#pragma once
// Numbers that the game's data files write as text ("12", "2.5", "3/7/11"): decimal, with a point as
// the decimal separator whatever the device's locale. Surrounding blanks are allowed, nothing else.
// And the game's two ways of writing a number as text.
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

// The shortest decimal text that reads back as the same float: a whole number below 1e9 as an integer
// ("250", "-3", "0" for negative zero too), any other value as printf's %g with the fewest digits
// ("12.5", "0.1", "1e+09", "nan", "inf").
std::string ShortestDecimal(float v);

// Up to three decimals without trailing zeros, as the level files write their numbers: "0.35", "2",
// "0.123" for 0.1234, and "-0" for a value that rounds to zero from below.
std::string ThreeDecimals(double v);
// ThreeDecimals for a level file's coordinates and settings, where a value near zero is never "-0".
std::string LevelFileNumber(double v);
