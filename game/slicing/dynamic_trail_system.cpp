/*
 * Spawns a copy of the equipped trail under the camera and drives it from the pointer on each
 * frame. start() picks the camera, reads the saved index and spawns the trail. After that,
 * update() takes one of two routes by trailIndex: line trails are switched through their renderer,
 * the others through their particle system. Entering GamePlay reads the saved index again, but
 * only SpawnNewTrail() replaces the object itself.
 */
#include "game/slicing/dynamic_trail_system.h"

#include <cmath>

#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/progression/trail_shop.h"

namespace bw {

BW_REFLECT(DynamicTrailSystem) {
    type.field("distanceFromCamera", &DynamicTrailSystem::distanceFromCamera)
        .operation("SpawnNewTrail", &DynamicTrailSystem::SpawnNewTrail);
}

namespace {

constexpr int kJitteringTrail = 9;
constexpr float kJitterPixels = 20;
constexpr float kLineTrailTime = 0.24f;

}  // namespace

void DynamicTrailSystem::awake() {
    listener_ =
        GameManager::OnGameStateChanged.add([this](GameState state) { onGameState(state); });
}

void DynamicTrailSystem::onRemove() {
    GameManager::OnGameStateChanged.remove(listener_);
}

void DynamicTrailSystem::onGameState(GameState state) {
    if (state == GameState::GamePlay) trailIndex = read(keys::equippedTrailIndex);
}

void DynamicTrailSystem::start() {
    // Cameras list themselves when enabled, after every created hook of the scene.
    cam = object().getComponent<Camera>();
    if (!cam) cam = Camera::main();
    trailIndex = read(keys::equippedTrailIndex);
    SpawnNewTrail();
}

void DynamicTrailSystem::SpawnNewTrail() {
    // The old object goes first and the three references are cleared, so an early return below
    // leaves no trail at all and update() then does nothing.
    if (trailObj) object().world().remove(trailObj.get());
    trailObj = nullptr;
    trail = nullptr;
    myTrailScript = nullptr;
    TrailShop* shop = TrailShop::Instance.get();
    const int equipped = read(keys::equippedTrailIndex);
    // An index outside the shop's list, such as 12 with 10 items, ends here, as does a missing
    // shop or camera.
    if (!shop || !cam || equipped < 0 || size_t(equipped) >= shop->allTrailItems.size()) return;
    const TemplateRef& effect = shop->allTrailItems[size_t(equipped)].trailObj;
    Transform& parent = cam->transform();
    trailObj = engine().instantiate(effect.name, parent.position(), parent.rotation(), &parent);
    if (!trailObj) return;
    trail = trailObj->getComponentInChildren<TrailRenderer>(true);
    myTrailScript = trailObj->getComponentInChildren<ParticleSystem>(true);
}

void DynamicTrailSystem::AjustRotation(const glm::vec3& start, const glm::vec3& end) {
    if (!trailObj) return;
    // With x as the first argument the angle is measured from screen up. A drag straight right
    // gives 90, so -90 + 360 = 270; a drag straight up gives 360. Adding 360 keeps the result
    // positive, from 180 to 540.
    const float angle = -glm::degrees(std::atan2(end.x - start.x, end.y - start.y)) + 360;
    trailObj->transform().setEulerAngles({0, 0, angle});
}

void DynamicTrailSystem::moveToFinger() {
    if (!trailObj || !cam) return;
    glm::vec2 p = engine().input().pointerPosition();
    // Trail 9 is moved off the finger by up to 20 pixels on each axis, drawn anew on each call.
    if (trailIndex == kJitteringTrail) {
        Random& random = engine().random();
        p += glm::vec2(random.range(-kJitterPixels, kJitterPixels),
                       random.range(-kJitterPixels, kJitterPixels));
    }
    trailObj->transform().setPosition(cam->screenToWorldPoint({p.x, p.y, distanceFromCamera}));
}

void DynamicTrailSystem::update() {
    const float scale = engine().time().timeScale();
    if (scale == 0 || !trailObj) return;
    const Input& input = engine().input();
    const bool held = input.pointerHeld();
    if (IsLineTrail(trailIndex)) {
        if (!trail) return;
        // A press turns the renderer off for this frame while the object jumps to the finger. It
        // is enabled on the next held frame, so no line joins the old stroke to the new one.
        if (input.pointerDown()) {
            trail->setEnabled(false);
            trail->emitting = false;
        }
        if (held) {
            moveToFinger();
            if (trail->emitting) {
                // The lifetime shrinks with the time scale: at 0.5 it is 0.12 s.
                trail->time = kLineTrailTime * scale;
                trail->setEnabled(true);
            }
        } else {
            trail->setEnabled(false);
        }
        trail->emitting = held;
        return;
    }
    if (held) {
        moveToFinger();
        trailObj->setActive(true);
        if (myTrailScript && !myTrailScript->isEmitting()) myTrailScript->play();
    } else if (myTrailScript && myTrailScript->isEmitting()) {
        myTrailScript->stop();
    }
}

}  // namespace bw
