#pragma once
// PetData: one pet of the tables; the pet whose petId is n has the id n - 1.
#include <string>

struct PetData {
    int id = 0;
    std::string name;   // text key of the pet's name
    std::string skill;  // text key of the pet's skill description

    bool operator==(const PetData&) const = default;
};
