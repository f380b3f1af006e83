/*
 * Copies a sword's sprite and colour onto a UI image and lists the fields of both record types for
 * the engine's reflection; a field added to either type needs its own line here.
 */
#include "game/progression/sword_record.h"

#include "engine/render/material_description.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/image.h"

namespace bw {

void showSwordPicture(Image& image, const SwordPicture& picture) {
    image.sprite = picture.sprite;
    image.colour = picture.colour;
}

BW_REFLECT(SwordPicture) {
    BW_FIELD(sprite);
    BW_FIELD(colour);
}

BW_REFLECT(SwordRecord) {
    BW_FIELD(swordId);
    BW_FIELD(swordName);
    BW_FIELD(picture);
    BW_FIELD(levelLooks);
    BW_FIELD(insideMaterial);
    BW_FIELD(splashGradient);
    BW_FIELD(dropletMaterial);
    BW_FIELD(splashMaterial);
}

}  // namespace bw
