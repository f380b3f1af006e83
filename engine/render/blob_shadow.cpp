/*
 * Each shadow joins a shared list while enabled and leaves it when disabled or destroyed; draw()
 * packs its current fields.
 */
#include "engine/render/blob_shadow.h"

#include "engine/render/internal/enabled_list.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

BlobShadow::~BlobShadow() {
    EnabledList<BlobShadow>::leave(this);
}

void BlobShadow::onEnable() {
    EnabledList<BlobShadow>::join(this);
}

void BlobShadow::onDisable() {
    EnabledList<BlobShadow>::leave(this);
}

BlobShadowDraw BlobShadow::draw() const {
    // The offset is added as it stands, untouched by the object's rotation or scale.
    return {transform().position() + offset, radius, strength, reach};
}

BW_REFLECT(BlobShadow) {
    BW_FIELD(radius);
    BW_FIELD(strength);
    BW_FIELD(reach);
    BW_FIELD(offset);
}

}  // namespace bw
