/*
 * Gathers small stateless helpers for scene nodes, number parsing, image lookup and dates. FindAll
 * gives null for a null root and SetActive ignores a null node, so the two can be chained without
 * a check between them. IntParse is TryIntParse with a logged error and 0 as the fallback; callers
 * that must tell a real 0 from bad text need TryIntParse.
 */
#include "frame/CommonExtension.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "frame/GameLog.h"
#include "frame/GameRoot.h"

mc::Node* CommonExtension::FindAll(mc::Node* root, const std::string& objName) {
    return root ? root->FindDeep(objName) : nullptr;
}

void CommonExtension::SetActive(mc::Node* root, bool active) {
    if (root) root->SetActive(active);
}

std::optional<int> CommonExtension::TryIntParse(const std::string& nums) {
    // Leading/trailing blanks and a sign are allowed, as the platform's integer parser allows them.
    size_t b = nums.find_first_not_of(" \t\r\n");
    size_t e = nums.find_last_not_of(" \t\r\n");
    // Tested before substr, because a blank text leaves both positions at npos. For " -12 " the
    // trimmed text is "-12" and the digit check starts at index 1.
    if (b == std::string::npos) return std::nullopt;
    std::string s = nums.substr(b, e - b + 1);
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    // A lone sign has no digits and is refused.
    if (i >= s.size()) return std::nullopt;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
    // strtoll never clears errno itself, so an old ERANGE would otherwise reject a good number.
    errno = 0;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

int CommonExtension::IntParse(const std::string& nums) {
    if (auto v = TryIntParse(nums)) return *v;
    GameLog::PrintError("Not a whole number: \"" + nums + "\"");
    return 0;
}

std::string CommonExtension::GetImgNameForId(int id) {
    // A linear search: with duplicate ids the first row wins, and an unknown id gives an empty
    // name.
    for (auto& row : GameRoot::Instance()->ExcelData().imgMappings)
        if (row.id == id) return row.imgname;
    return "";
}

bool CommonExtension::JudgeIsSameDay(const mc::DateTime& a, const mc::DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}
