#pragma once
// UserItem: a head picture or shooter skin and whether the player owns it.

struct UserItem {
    int id = 0;  // an item catalogue id
    bool have = false;

    bool operator==(const UserItem&) const = default;
};
