/*
 * Answers look-ups by scanning the imgMappings rows from the top, so the first of several matching
 * rows wins. ForId and ForType return a pointer into the loaded table, not a copy, and the string
 * look-ups turn their null into an empty string. Reward texts are cut up separately, and quest
 * rewards go through ParseEntry one entry at a time.
 */
#include "meta/ItemTable.h"

#include "frame/CommonExtension.h"
#include "frame/GameRoot.h"
#include "frame/ImgMapping.h"

const ImgMapping* ItemTable::ForId(int id) {
    for (const ImgMapping& row : GameRoot::Instance()->ExcelData().imgMappings)
        if (row.id == id) return &row;
    return nullptr;
}

const ImgMapping* ItemTable::ForType(const std::string& type) {
    for (const ImgMapping& row : GameRoot::Instance()->ExcelData().imgMappings)
        if (row.type == type) return &row;
    return nullptr;
}

std::string ItemTable::ImgNameForId(int id) {
    const ImgMapping* row = ForId(id);
    return row ? row->imgname : std::string();
}

std::string ItemTable::ImgNameForType(const std::string& type) {
    const ImgMapping* row = ForType(type);
    return row ? row->imgname : std::string();
}

std::string ItemTable::TypeForId(int id) {
    const ImgMapping* row = ForId(id);
    return row ? row->type : std::string();
}

std::optional<ItemCount> ItemTable::ParseEntry(const std::string& text, char sep) {
    const size_t at = text.find(sep);
    if (at == std::string::npos) return std::nullopt;
    // The cut is at the first separator: "3|50" with '|' gives id 3 and count 50.
    auto id = CommonExtension::TryIntParse(text.substr(0, at));
    auto count = CommonExtension::TryIntParse(text.substr(at + 1));
    if (!id || !count) return std::nullopt;
    return ItemCount{*id, *count};
}

std::vector<std::optional<ItemCount>> ItemTable::ParseQuestReward(const std::string& text) {
    std::vector<std::optional<ItemCount>> out;
    size_t begin = 0;
    // With <=, an empty entry at the end still counts: "1-5|" gives {1, 5} and a nullopt, and an
    // empty text gives one nullopt.
    while (begin <= text.size()) {
        size_t end = text.find('|', begin);
        if (end == std::string::npos) end = text.size();
        out.push_back(ParseEntry(text.substr(begin, end - begin), '-'));
        begin = end + 1;
    }
    return out;
}
