#include "game/enemies/spike_trap.h"

#include "engine/render/material_description.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/type_builder.h"
#include "engine/time/tween_manager.h"
#include "game/core/unpaused_wait.h"

namespace bw {

BW_REFLECT(SpikeTrap) {
    BW_FIELD(spikes);
    BW_FIELD(aimHint);
    BW_FIELD(button);
    BW_FIELD(greyMaterial);
    BW_FIELD(tutorial);
}

void SpikeTrap::awake() {
    if (button && !button->sharedMaterials.empty()) originalMaterial_ = button->sharedMaterials[0];
}

void SpikeTrap::onSliced() {
    if (!ready_) return;
    Interactable::onSliced();
    if (aimHint) aimHint->setActive(false);
    if (tutorial) tutorial->setActive(false);
    if (button) {
        if (greyMaterial && !button->sharedMaterials.empty())
            button->sharedMaterials[0] = greyMaterial;
        Transform& t = button->transform();
        restPosition_ = t.localPosition();
        engine()
            .tweens()
            .to([&t] { return t.position(); }, [&t](glm::vec3 p) { t.setPosition(p); },
                t.position() + t.forward() * kPushDepth, kPushSeconds)
            .setUnscaled()
            .setTarget(&t, t.object().life());
    }
    startSequence(fire());
}

Sequence SpikeTrap::fire() {
    ready_ = false;
    if (spikes) spikes->setActive(true);
    co_await waitUnpausedRealSeconds(kRaisedSeconds);
    if (spikes) spikes->setActive(false);
    if (button) {
        Transform& t = button->transform();
        engine().tweens().killTarget(&t);
        t.setLocalPosition(restPosition_);
        if (originalMaterial_ && !button->sharedMaterials.empty())
            button->sharedMaterials[0] = originalMaterial_;
    }
    ready_ = true;
    if (aimHint) aimHint->setActive(true);
}

}  // namespace bw
