/*
 * Builds its own trail object in start() and moves it to the pointer on each frame, held or not.
 * The `emitting` flag carries the pointer state from one frame to the next: update() acts on the
 * value left by the previous frame, then stores the current one.
 */
#include "game/slicing/sc_cursor_trail.h"

#include "engine/render/gradient.h"
#include "engine/render/material_description.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace bw {

BW_REFLECT(SC_CursorTrail) {
    type.field("trailColor", &SC_CursorTrail::trailColor)
        .field("distanceFromCamera", &SC_CursorTrail::distanceFromCamera)
        .field("startWidth", &SC_CursorTrail::startWidth)
        .field("endWidth", &SC_CursorTrail::endWidth)
        .field("trailTime", &SC_CursorTrail::trailTime)
        .field("myMat", &SC_CursorTrail::myMat);
}

void SC_CursorTrail::start() {
    trailObj = object().world().createObject("Mouse Trail", &transform());
    trailObj->setLayer(kCursorTrailLayer);
    trail = trailObj->addComponent<TrailRenderer>();
    trail->minVertexDistance = 0;
    trail->startWidth = startWidth;
    trail->endWidth = endWidth;
    trail->time = trailTime;
    // Both ends get the same colour, so the trail tapers only in width.
    trail->colorGradient = Gradient::between(trailColor, trailColor);
    if (myMat) trail->setSharedMaterial(0, myMat);
}

void SC_CursorTrail::update() {
    if (!trail) return;
    const Input& input = engine().input();
    if (Camera* camera = Camera::main()) {
        const glm::vec2 p = input.pointerPosition();
        trailObj->transform().setPosition(
            camera->screenToWorldPoint({p.x, p.y, distanceFromCamera}));
    }
    // On the frame of a press the renderer is still off, so the object reaches the finger before a
    // line is drawn. After a release it shows for one more frame, then goes off with its lifetime
    // at 0.
    if (trail->emitting) {
        trail->time = trailTime * engine().time().timeScale();
        trail->setEnabled(true);
    } else {
        trail->setEnabled(false);
        trail->time = 0;
    }
    trail->emitting = input.pointerHeld();
}

}  // namespace bw
