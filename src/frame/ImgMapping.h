#pragma once
// ImgMapping: one row of the item catalogue: an item the game can give, own or show.
#include <string>

struct ImgMapping {
    std::string imgname;  // picture resource name
    std::string type;     // the item's name (also a text key)
    int id = 0;           // item id: 1 coins, 101-103 shooter skins, 200-207 head pictures, others props

    bool operator==(const ImgMapping&) const = default;
};
