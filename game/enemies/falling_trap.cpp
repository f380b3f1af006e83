/*
 * Runs a trap that can be used again and again. A cut counts only while ready_ is set; it starts
 * the fall, greys the button and hides the aim hint, and rearm() later undoes the last two. The
 * tutorial stays hidden after the first cut.
 */
#include "game/enemies/falling_trap.h"

#include "engine/anim/animator.h"
#include "engine/render/material_description.h"
#include "engine/render/renderer.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(FallingTrap) {
    BW_FIELD(tutorial);
    BW_FIELD(aimHint);
    BW_FIELD(button);
    BW_FIELD(greyMaterial);
    BW_FIELD(fall);
}

void FallingTrap::awake() {
    // Kept before a cut can overwrite the slot; if it is null, rearm() leaves the button's
    // material alone.
    if (button && !button->sharedMaterials.empty()) originalMaterial_ = button->sharedMaterials[0];
}

void FallingTrap::onSliced() {
    if (!ready_) return;
    ready_ = false;
    Interactable::onSliced();
    if (aimHint) aimHint->setActive(false);
    if (fall) fall->play("Obstacle 24");
    if (button && greyMaterial && !button->sharedMaterials.empty())
        button->sharedMaterials[0] = greyMaterial;
    if (tutorial) tutorial->setActive(false);
    invoke([this] { rearm(); }, kRearmSeconds);
}

void FallingTrap::rearm() {
    ready_ = true;
    if (button && originalMaterial_ && !button->sharedMaterials.empty())
        button->sharedMaterials[0] = originalMaterial_;
    if (aimHint) aimHint->setActive(true);
}

}  // namespace bw
