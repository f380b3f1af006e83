/*
 * Looks up a role's colour and shape, and registers both records with reflection.
 */
#include "game/ui/colour_blind_palette.h"

#include "engine/scene/field_codec.h"
#include "engine/scene/type_builder.h"

namespace bw {

// The first match wins. The pointer leads into `roles`, so changing that vector can invalidate it.
const RoleLook* ColourBlindPalette::look(MarkRole role) const {
    for (const RoleLook& r : roles)
        if (r.role == role) return &r;
    return nullptr;
}

BW_REFLECT(RoleLook) {
    BW_FIELD(role);
    BW_FIELD(colour);
    BW_FIELD(shape);
}

BW_REFLECT(ColourBlindPalette) {
    BW_FIELD(roles);
}

}  // namespace bw
