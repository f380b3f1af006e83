/*
 * Builds one child object per mark in awake, with the shape and colour the palette gives for the
 * role, and afterwards only switches that child on or off. The child is made even while the mode
 * is off, so a later refresh can show it without building anything. Nothing here watches the
 * setting, so refreshAll has to be called after it changes.
 */
#include "game/ui/shape_mark.h"

#include "engine/platform/base/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/player_settings.h"

namespace bw {

void ShapeMark::awake() {
    auto palette = engine().content().record<ColourBlindPalette>(ColourBlindPalette::kRecord);
    const RoleLook* look = palette ? palette->look(role) : nullptr;
    // Without a look for the role, mark_ stays empty and refresh does nothing for this object.
    if (!look) {
        Log::warning("Shape mark skipped on \"" + object().name + "\": record \"" +
                     ColourBlindPalette::kRecord + "\" has no " + std::string(enumName(role)) +
                     " look");
        return;
    }
    SceneObject* made = object().world().createObject("Shape Mark", &transform());
    made->transform().setLocalPosition(offset);
    made->addComponent<MeshFilter>()->shape = look->shape;
    auto material = std::make_shared<Material>();
    material->name = "Shape Mark";
    material->shading = Shading::Unlit;
    material->setColour(look->colour);
    made->addComponent<MeshRenderer>()->setSharedMaterial(0, material);
    mark_ = made;
    refresh();
}

void ShapeMark::refresh() {
    if (mark_) mark_->setActive(colourBlindMode());
}

void ShapeMark::refreshAll() {
    for (ShapeMark* m : engine().world().findComponents<ShapeMark>(true)) m->refresh();
}

BW_REFLECT(ShapeMark) {
    BW_FIELD(role);
    BW_FIELD(offset);
}

}  // namespace bw
