/*
 * Shows or recolours one armour piece in one of two ways, chosen by whether colorToChangeTo is
 * set. With it, the piece is a material slot on this object's own renderer. Without it, the piece
 * is the first child, and the disablers are switched the opposite way.
 */
#include "game/player/player_armour.h"

#include "engine/render/material_description.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

void PlayerArmour::EnableMe(bool status) {
    if (colorToChangeTo) {
        if (auto* renderer = object().getComponent<Renderer>())
            renderer->setSharedMaterial(size_t(indexToChangeMatAt),
                                        status ? colorToChangeTo : originalColor);
        return;
    }
    if (!transform().children().empty()) transform().children().front()->object().setActive(status);
    for (const Ref<SceneObject>& covered : disablers)
        if (covered) covered->setActive(!status);
}

void PlayerArmour::UpgradeToNewColor(const MaterialPtr& mymat) {
    if (colorToChangeTo) {
        if (auto* renderer = object().getComponent<Renderer>())
            renderer->setSharedMaterial(size_t(indexToChangeMatAt), mymat);
        return;
    }
    // The search ends at the first child that yields a renderer, so later children keep their
    // materials, and only slot 0 changes.
    for (Transform* child : transform().children())
        if (auto* renderer = child->object().getComponentInChildren<Renderer>(true)) {
            renderer->setSharedMaterial(0, mymat);
            return;
        }
}

BW_REFLECT(PlayerArmour) {
    type.field("index", &PlayerArmour::index)
        .field("colorToChangeTo", &PlayerArmour::colorToChangeTo)
        .field("originalColor", &PlayerArmour::originalColor)
        .field("indexToChangeMatAt", &PlayerArmour::indexToChangeMatAt)
        .field("disablers", &PlayerArmour::disablers);
}

}  // namespace bw
