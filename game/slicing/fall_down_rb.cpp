/*
 * Takes a body apart in two steps: the pieces are first released to fall, then thrown along the
 * attack controller's axes a moment later. DropRb() clears tags and layers at once and leaves the
 * rest to dropSequence(), which sets `fallen` so that later calls start no second drop.
 */
#include "game/slicing/fall_down_rb.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/waits.h"
#include "game/core/game_manager.h"
#include "game/enemies/enemy_group.h"
#include "game/player/attack_controller.h"
#include "game/slicing/color_splasher.h"

namespace bw {

BW_REFLECT(FallDownRb) {
    type.field("fallen", &FallDownRb::fallen)
        .field("dropImmediatly", &FallDownRb::dropImmediatly)
        .field("explodeAtEnd", &FallDownRb::explodeAtEnd)
        .field("rbBlocker", &FallDownRb::rbBlocker)
        .field("explosiveMultiplier", &FallDownRb::explosiveMultiplier)
        .field("explosion", &FallDownRb::explosion);
}

namespace {

constexpr int kDebrisLayer = 13;

bool inVictory() {
    return GameManager::Instance && GameManager::Instance->State == GameState::Victory;
}

}  // namespace

void FallDownRb::awake() {
    ac = object().world().findComponent<AttackController>(true);
}

void FallDownRb::DropRb(float time, bool /*rewardNum*/) {
    SceneObject& root = object();
    root.tag = "Untagged";
    root.setLayer(0);
    // This reaches only the direct children; rigidbodies deeper down lose their tag in the
    // sequence.
    for (Transform* child : root.transform().children()) {
        child->object().tag = "Untagged";
        child->object().setLayer(0);
    }
    if (!fallen) startSequence(dropSequence(time));
}

Sequence FallDownRb::dropSequence(float time) {
    fallen = true;
    World& world = object().world();
    // The 3 s run from here, before the wait. With a `time` of 0.5 the throw comes at about 0.77
    // s, which leaves some 2.2 s of flight.
    invoke([this] { object().world().remove(&object()); }, 3);
    co_await waitSeconds(time);

    if (rbBlocker) world.remove(rbBlocker.get());
    Random& random = engine().random();
    for (Rigidbody* rb : object().getComponentsInChildren<Rigidbody>()) {
        rb->object().tag = "Untagged";
        rb->constraints = RigidbodyConstraints::None;
        rb->drag = 0;
        rb->mass *= 100;
        rb->useGravity = true;
        // The impulse acts on the raised mass: a body of mass 1 now has 100, so 1000 sideways
        // changes its speed by 10.
        if (explodeAtEnd) {
            const float side = random.range(0, 2) == 0 ? -1000.0f : 1000.0f;
            rb->addForce(glm::vec3(side, -1000, -500) * explosiveMultiplier, ForceMode::Impulse);
        }
        EnemyGroup* group = rb->object().getComponentInParent<EnemyGroup>();
        if (group && group->egState != EnemyGroupStates::NON_STOP) world.remove(group);
    }
    if (ac) ac->UpdatePlayerState(PlayerState::WALKING);
    if (!inVictory()) co_await waitSeconds(0.22f);

    co_await waitSeconds(0.05f);
    // The state is read again because the level can be won during the waits.
    const bool victory = inVictory();
    const float forward = victory ? kFlyForward * 3 : kFlyForward;
    for (Rigidbody* rb : object().getComponentsInChildren<Rigidbody>()) {
        if (!victory) rb->object().addComponent<ColorSplasher>();
        rb->object().setLayer(kDebrisLayer);
        // Old motion and the raised mass are cleared before the impulses, so each piece gets the
        // same throw: about 31 forward, or 93 in Victory, and 10.8 down.
        rb->setVelocity(glm::vec3(0));
        rb->setAngularVelocity(glm::vec3(0));
        rb->mass = 1;
        rb->isKinematic = false;
        rb->constraints = RigidbodyConstraints::None;
        if (ac) {
            rb->addForce(ac->transform().up() * kFlyDown, ForceMode::Impulse);
            rb->addForce(ac->transform().forward() * forward, ForceMode::Impulse);
        }
    }
}

}  // namespace bw
