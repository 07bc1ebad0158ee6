#pragma once
// PetUpLevel: one step of the pet level curve: the total experience at which a pet reaches level.

struct PetUpLevel {
    int level = 0;  // 0 to 40
    int exp = 0;

    bool operator==(const PetUpLevel&) const = default;
};
