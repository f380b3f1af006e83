/*
 * Waits for the walking ninja to come near, then slides one object to a marker's position. The
 * distance is measured from this component's own object, not from the one that moves. The slide is
 * a delayed tween in unscaled time, so slow motion does not stretch it.
 */
#include "game/enemies/en_appear.h"

#include "engine/render/renderer.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/player/attack_controller.h"

namespace bw {

namespace {

constexpr float kAppearDistance = 40;

}  // namespace

void EnAppear::awake() {
    // The target only marks where the object goes.
    if (targPos)
        if (auto* mesh = targPos->getComponent<Renderer>()) mesh->setEnabled(false);
}

void EnAppear::update() {
    if (isAppeared || !objToMove || !targPos) return;
    const auto* ac = object().world().findComponent<AttackController>();
    if (!ac || ac->MyState != PlayerState::WALKING) return;
    if (!GameManager::Instance || GameManager::Instance->State == GameState::Menu) return;
    const float toNinja = glm::distance(ac->transform().position(), transform().position());
    if (toNinja >= kAppearDistance) return;
    // Set before the tween starts, so later frames cannot start a second slide.
    isAppeared = true;
    tweenMove(objToMove->transform(), targPos->transform().position(), timeToAppear)
        .setDelay(delay)
        .setUnscaled();
}

BW_REFLECT(EnAppear) {
    type.field("objToMove", &EnAppear::objToMove)
        .field("targPos", &EnAppear::targPos)
        .field("timeToAppear", &EnAppear::timeToAppear)
        .field("delay", &EnAppear::delay);
}

}  // namespace bw
