#include "game/enemies/slide_into_place.h"

#include "engine/render/renderer.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/player/attack_controller.h"

namespace bw {

namespace {

constexpr float kAppearDistance = 40;  // metres

}  // namespace

void SlideIntoPlace::awake() {
    // The target only marks where the object goes.
    if (targetPlace)
        if (auto* mesh = targetPlace->getComponent<Renderer>()) mesh->setEnabled(false);
}

void SlideIntoPlace::update() {
    if (hasAppeared || !objectToMove || !targetPlace) return;
    const auto* attackController = object().world().findComponent<AttackController>();
    if (!attackController || attackController->state != PlayerState::Walking) return;
    if (!GameManager::instance || GameManager::instance->state() == GameState::Menu) return;
    const float toNinja =
        glm::distance(attackController->transform().position(), transform().position());
    if (toNinja >= kAppearDistance) return;
    hasAppeared = true;
    tweenMove(objectToMove->transform(), targetPlace->transform().position(), timeToAppear)
        .setDelay(delay)
        .setUnscaled();
}

BW_REFLECT(SlideIntoPlace) {
    BW_FIELD(objectToMove);
    BW_FIELD(targetPlace);
    BW_FIELD(timeToAppear);
    BW_FIELD(delay);
}

}  // namespace bw
