/*
 * Converts a point's three texts to numbers, all or none: out changes only on success.
 */
#include "frame/LevelPos.h"

#include "frame/TextNumber.h"

bool ReadLevelPos(const LevelPos& pos, mc::Vec3& out) {
    float x = 0, y = 0, z = 0;
    if (!ReadDecimalNumber(pos.x, x) || !ReadDecimalNumber(pos.y, y) || !ReadDecimalNumber(pos.z, z))
        return false;
    out = {x, y, z};
    return true;
}
