/*
 * Offers the showMaskGraphic switch to the field visitor by name.
 */
#include "engine/Mask.h"

#include "engine/Fields.h"

namespace mc {

void Mask::Fields(FieldVisitor& v) {
    v.Field("showMaskGraphic", showMaskGraphic);
}

}  // namespace mc
