/*
 * Draws a trail behind the pointer while it is held. start builds a child object with a trail
 * renderer, and update moves that child to the pointer's place in the world and switches the trail
 * on or off. The emitting flag carries the held state from one update to the next.
 */
#include "game/slicing/cursor_trail.h"

#include "engine/render/gradient.h"
#include "engine/render/material_description.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/core/layers.h"

namespace bw {

BW_REFLECT(CursorTrail) {
    BW_FIELD(trailColour);
    BW_FIELD(distanceFromCamera);
    BW_FIELD(startWidth);
    BW_FIELD(endWidth);
    BW_FIELD(trailTime);
    BW_FIELD(trailMaterial);
}

void CursorTrail::start() {
    effectTemplate = object().world().createObject("Mouse Trail", &transform());
    effectTemplate->setLayer(layers::kCursorTrail);
    trail = effectTemplate->addComponent<TrailRenderer>();
    trail->minVertexDistance = 0;
    trail->startWidth = startWidth;
    trail->endWidth = endWidth;
    trail->time = trailTime;
    trail->colourGradient = Gradient::between(trailColour, trailColour);
    if (trailMaterial) trail->setSharedMaterial(0, trailMaterial);
}

void CursorTrail::update() {
    if (!trail) return;
    const Input& input = engine().input();
    if (Camera* camera = Camera::main()) {
        const glm::vec2 p = input.pointerPosition();
        effectTemplate->transform().setPosition(
            camera->screenToWorldPoint({p.x, p.y, distanceFromCamera}));
    }
    // Still the held state of the previous update, so the child has already been moved to the
    // finger once before the trail shows.
    if (trail->emitting) {
        // At time scale 0.25 the 0.24 s become 0.06 s of game time, which still last 0.24 real
        // seconds.
        trail->time = trailTime * engine().time().timeScale();
        trail->setEnabled(true);
    } else {
        trail->setEnabled(false);
        trail->time = 0;
    }
    trail->emitting = input.pointerHeld();
}

}  // namespace bw
