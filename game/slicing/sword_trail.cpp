/*
 * Keeps one copy of the equipped trail effect under the camera and moves it with the finger. The
 * copy is made in start, once the camera is known, and spawnEquippedTrail can be called again to
 * replace it. On each unpaused frame trailIndex decides how the copy is driven: line trails switch
 * their renderer and emission, other trails play and stop a particle system. Without a shop, a
 * camera or any items there is no copy, and the per-frame work is skipped.
 */
#include "game/slicing/sword_trail.h"

#include <cmath>
#include <string>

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

BW_REFLECT(SwordTrail) {
    BW_FIELD(distanceFromCamera);
    BW_OPERATION(spawnEquippedTrail);
}

namespace {

constexpr int kJitteringTrail = 9;
constexpr float kJitterPixels = 20;
constexpr float kLineTrailTime = 0.4f;  // seconds a point lasts at full game speed

}  // namespace

void SwordTrail::awake() {
    listener_ = GameManager::stateChanged.add([this](GameState state) { onGameState(state); });
}

void SwordTrail::onRemove() {
    GameManager::stateChanged.remove(listener_);
}

void SwordTrail::onGameState(GameState state) {
    // Only the index is read again here; the trail object stays the same until spawnEquippedTrail
    // runs.
    if (state == GameState::GamePlay) trailIndex = equippedIndex();
}

int SwordTrail::equippedIndex() const {
    const TrailShop* shop = TrailShop::instance.get();
    // Without a shop in the scene the saved index is used.
    return shop ? shop->equippedIndex() : read(keys::equippedTrailIndex);
}

void SwordTrail::start() {
    // Cameras list themselves when enabled, after every created hook of the scene.
    cam = object().getComponent<Camera>();
    if (!cam) cam = Camera::main();
    trailIndex = equippedIndex();
    spawnEquippedTrail();
}

void SwordTrail::spawnEquippedTrail() {
    // The old copy goes and all three references are cleared before the early returns below, so a
    // failed spawn leaves nulls that the other methods check for.
    if (effectTemplate) object().world().remove(effectTemplate.get());
    effectTemplate = nullptr;
    trail = nullptr;
    trailEffect = nullptr;
    TrailShop* shop = TrailShop::instance.get();
    if (!shop || !cam || shop->items.empty()) return;
    const TemplateRef& effect = shop->items[size_t(shop->equippedIndex())].effectTemplate;
    Transform& parent = cam->transform();
    effectTemplate =
        engine().instantiate(effect.name, parent.position(), parent.rotation(), &parent);
    if (!effectTemplate) return;
    trail = effectTemplate->getComponentInChildren<TrailRenderer>(true);
    trailEffect = effectTemplate->getComponentInChildren<ParticleSystem>(true);
}

void SwordTrail::adjustRotation(const glm::vec3& start, const glm::vec3& end) {
    if (!effectTemplate) return;
    // With x as the first argument, atan2 measures clockwise from straight up; the minus sign
    // turns that into a counter-clockwise angle. A drag to the right gives -90 + 360 = 270, and
    // one straight up gives 360.
    const float angle = -glm::degrees(std::atan2(end.x - start.x, end.y - start.y)) + 360;
    effectTemplate->transform().setEulerAngles({0, 0, angle});
}

void SwordTrail::moveToFinger() {
    if (!effectTemplate || !cam) return;
    glm::vec2 p = engine().input().pointerPosition();
    // A new random offset is drawn on every call, separately for x and y, so this trail shakes
    // around the finger even when the finger rests.
    if (trailIndex == kJitteringTrail) {
        Random& random = engine().random();
        p += glm::vec2(random.range(-kJitterPixels, kJitterPixels),
                       random.range(-kJitterPixels, kJitterPixels));
    }
    effectTemplate->transform().setPosition(
        cam->screenToWorldPoint({p.x, p.y, distanceFromCamera}));
}

void SwordTrail::update() {
    const float scale = engine().time().timeScale();
    if (scale == 0 || !effectTemplate) return;
    const Input& input = engine().input();
    const bool held = input.pointerHeld();
    if (isLineTrail(trailIndex)) {
        if (!trail) return;
        // On the first frame of a stroke the renderer is off while the trail jumps to the finger.
        // Emission is set at the end of this branch, so the renderer comes on one frame later and
        // the jump from the last stroke is not drawn.
        if (input.pointerDown()) {
            trail->setEnabled(false);
            trail->emitting = false;
        }
        if (held) {
            moveToFinger();
            if (trail->emitting) {
                // The time follows the game speed: at a time scale of 0.25 it is 0.1.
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
        // Moved before it is activated, so the effect starts at the finger and not where the last
        // stroke ended.
        moveToFinger();
        effectTemplate->setActive(true);
        if (trailEffect && !trailEffect->isEmitting()) trailEffect->play();
    } else if (trailEffect && trailEffect->isEmitting()) {
        // The effect is stopped but its object stays active; the next stroke plays it again.
        trailEffect->stop();
    }
}

}  // namespace bw
