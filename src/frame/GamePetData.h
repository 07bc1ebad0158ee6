#pragma once
// GamePetData: one of the player's pets: its experience, whether it is unlocked and whether it is the
// one in use.

struct GamePetData {
    int petId = 0;
    int petExp = 0;
    bool UnLock = false;
    bool IsFit = false;

    GamePetData() = default;
    GamePetData(int petId, int petExp, bool UnLock, bool IsFit)
        : petId(petId), petExp(petExp), UnLock(UnLock), IsFit(IsFit) {}

    bool operator==(const GamePetData&) const = default;
};
