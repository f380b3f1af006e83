/*
 * Lets the pieces of a body fall and then throws them forward. dropPieces makes the root and its
 * direct children unhittable and starts dropSequence, which frees the rigidbodies from their
 * constraints, waits briefly and then launches them along the axes of the attack controller found
 * in awake. The waits run against the removal of the root, which is booked as the sequence starts.
 */
#include "game/slicing/body_drop.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/waits.h"
#include "game/core/game_manager.h"
#include "game/core/layers.h"
#include "game/enemies/enemy_group.h"
#include "game/player/attack_controller.h"
#include "game/slicing/colour_splasher.h"

namespace bw {

BW_REFLECT(BodyDrop) {
    BW_FIELD(fallen);
    BW_FIELD(explodeAtEnd);
    BW_FIELD(dropBlocker);
    BW_FIELD(explosiveMultiplier);
    BW_FIELD(explosion);
}

namespace {

bool inVictory() {
    return GameManager::instance && GameManager::instance->state() == GameState::Victory;
}

}  // namespace

void BodyDrop::awake() {
    attackController = object().world().findComponent<AttackController>(true);
}

void BodyDrop::dropPieces(float time) {
    SceneObject& root = object();
    root.tag = "Untagged";
    root.setLayer(layers::kUnhittable);
    for (Transform* child : root.transform().children()) {
        child->object().tag = "Untagged";
        child->object().setLayer(layers::kUnhittable);
    }
    // A second call repeats the untagging but starts no second drop, which would book another
    // removal and throw the pieces twice.
    if (!fallen) startSequence(dropSequence(time));
}

Sequence BodyDrop::dropSequence(float time) {
    fallen = true;
    World& world = object().world();
    // The 3 s count from here, not from the throw: with time = 1 the pieces are thrown at about
    // 1.27 s and fly for about 1.73 s.
    invoke([this] { object().world().remove(&object()); }, 3);
    co_await waitSeconds(time);

    if (dropBlocker) world.remove(dropBlocker.get());
    Random& random = engine().random();
    for (Rigidbody* body : object().getComponentsInChildren<Rigidbody>()) {
        body->object().tag = "Untagged";
        body->constraints = RigidbodyConstraints::None;
        body->drag = 0;
        // An impulse changes speed by impulse / mass, so a body of mass 1 raised to 100 gains 10
        // m/s sideways from the 1000 below at a multiplier of 1.
        body->mass *= 100;
        body->useGravity = true;
        if (explodeAtEnd) {
            const float side = random.range(0, 2) == 0 ? -1000.0f : 1000.0f;
            body->addForce(glm::vec3(side, -1000, -500) * explosiveMultiplier, ForceMode::Impulse);
        }
        EnemyGroup* group = body->object().getComponentInParent<EnemyGroup>();
        if (group && group->behaviour != EnemyGroupBehaviour::NonStop) world.remove(group);
    }
    if (attackController) attackController->updatePlayerState(PlayerState::Walking);
    if (!inVictory()) co_await waitSeconds(0.22f);

    co_await waitSeconds(0.05f);
    // Read again, since the state may have changed during the waits.
    const bool victory = inVictory();
    const float forward = victory ? kFlyForward * 3 : kFlyForward;
    for (Rigidbody* body : object().getComponentsInChildren<Rigidbody>()) {
        if (!victory) body->object().addComponent<ColourSplasher>();
        body->object().setLayer(layers::kDebris);
        // The motion of the fall is cleared before the impulses, and mass 1 makes each impulse
        // equal the speed gained: about 31 m/s forward, 93 in Victory.
        body->setVelocity(glm::vec3(0));
        body->setAngularVelocity(glm::vec3(0));
        body->mass = 1;
        body->isKinematic = false;
        body->constraints = RigidbodyConstraints::None;
        if (attackController) {
            body->addForce(attackController->transform().up() * kFlyDown, ForceMode::Impulse);
            body->addForce(attackController->transform().forward() * forward, ForceMode::Impulse);
        }
    }
}

}  // namespace bw
