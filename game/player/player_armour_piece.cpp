/*
 * Shows, hides and recolours one armour piece. A set wornMaterial selects the material way, where
 * one slot of this object's own renderer is swapped; otherwise the first child is the visual and
 * the covered body parts are switched opposite to it. recolour does not change wornMaterial, so
 * setWorn(true) undoes it on such a piece and recolour has to follow.
 */
#include "game/player/player_armour_piece.h"

#include "engine/render/material_description.h"
#include "engine/render/renderer.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

void PlayerArmourPiece::setWorn(bool status) {
    if (wornMaterial) {
        if (auto* renderer = object().getComponent<Renderer>())
            renderer->setSharedMaterial(size_t(materialSlot), status ? wornMaterial : bareMaterial);
        return;
    }
    if (!transform().children().empty()) transform().children().front()->object().setActive(status);
    for (const Ref<SceneObject>& covered : coveredParts)
        if (covered) covered->setActive(!status);
}

void PlayerArmourPiece::recolour(const MaterialPtr& mymat) {
    if (wornMaterial) {
        if (auto* renderer = object().getComponent<Renderer>())
            renderer->setSharedMaterial(size_t(materialSlot), mymat);
        return;
    }
    // Only the first child that has a renderer is recoloured, and only its slot 0.
    for (Transform* child : transform().children())
        if (auto* renderer = child->object().getComponentInChildren<Renderer>(true)) {
            renderer->setSharedMaterial(0, mymat);
            return;
        }
}

BW_REFLECT(PlayerArmourPiece) {
    BW_FIELD(index);
    BW_FIELD(wornMaterial);
    BW_FIELD(bareMaterial);
    BW_FIELD(materialSlot);
    BW_FIELD(coveredParts);
}

}  // namespace bw
