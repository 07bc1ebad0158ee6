#pragma once
// A quick look at a screenshot without a reference picture.
#include <string>

namespace mc::test {

// Distinct colours in a sample grid (every 7th pixel each way) of a PNG file; a blank or single-colour
// picture has very few, a missing or unreadable file none.
int DistinctColours(const std::string& png);

}  // namespace mc::test
