#pragma once
// ItemTable: look-ups in the item catalogue (ImgMapping rows: picture and name of every item id) and
// the reward texts of the reward tables ("id|count" for daily, beginner and wheel rewards,
// "id-count|id-count" for quests). The tables come from a file, so every parse is checked: an entry
// that is not two whole numbers gives nothing.
#include <optional>
#include <string>
#include <vector>

struct ImgMapping;

struct ItemCount {
    int id = 0;
    int count = 0;
};

class ItemTable {
public:
    static const ImgMapping* ForId(int id);
    static const ImgMapping* ForType(const std::string& type);
    // The picture name, or "" when no row matches.
    static std::string ImgNameForId(int id);
    static std::string ImgNameForType(const std::string& type);
    // The item's name key (its type), or "" when no row matches.
    static std::string TypeForId(int id);

    // "id<sep>count".
    static std::optional<ItemCount> ParseEntry(const std::string& text, char sep);
    // A quest reward: the entries between '|', each "id-count"; unreadable entries are nullopt.
    static std::vector<std::optional<ItemCount>> ParseQuestReward(const std::string& text);
};
