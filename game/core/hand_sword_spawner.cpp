/*
 * Swaps the sword the ninja holds, working through the AttackController that awake finds in the
 * world. replaceSword removes the old sword, spawns the copy, then either fixes it in the hand or
 * stands it in front of the ninja, and passes it to setUpTrail in both cases. Without an
 * AttackController nothing is removed or spawned.
 */
#include "game/core/hand_sword_spawner.h"

#include <string>

#include "engine/platform/base/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/cash_format.h"
#include "game/core/saved_keys.h"
#include "game/player/attack_controller.h"
#include "game/progression/sword_keeper.h"
#include "game/ui/level_hud.h"

namespace bw {

namespace {

constexpr float kShowcaseDistance = 60;  // metres in front of the ninja
constexpr float kTrailLifetimeMultiplier = 1.7f;

}  // namespace

void HandSwordSpawner::awake() {
    attackController = object().world().findComponent<AttackController>();
}

SceneObject* HandSwordSpawner::replaceSword(const TemplateRef& swordToSpawn, bool init) {
    if (!attackController) return nullptr;
    // The held sword goes even when init is false, and before the copy is known to exist: if
    // instantiate gives null, the hand stays empty.
    if (attackController->sword) object().world().remove(attackController->sword.get());
    attackController->holdSword(nullptr);
    const glm::vec3 handPosition = attackController->swordHand
                                       ? attackController->swordHand->transform().position()
                                       : attackController->transform().position();
    SceneObject* copy =
        engine().instantiate(swordToSpawn.name, handPosition, transform().rotation());
    if (!copy) return nullptr;
    if (init && attackController->swordHand) {
        // The parent comes first, because the offset and the identity rotation below are relative
        // to the hand.
        copy->transform().setParent(&attackController->swordHand->transform());
        attackController->holdSword(copy);
        copy->transform().setLocalPosition(SwordKeeper::kHandOffset);
        copy->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        if (LevelHud::instance) LevelHud::instance->findSword();
    } else {
        const Transform& ninja = attackController->transform();
        copy->transform().setPosition(ninja.position() + ninja.forward() * kShowcaseDistance);
    }
    setUpTrail(*copy);
    return copy;
}

void HandSwordSpawner::setUpTrail(SceneObject& swordObj) {
    auto* trail = swordObj.getComponentInChildren<ParticleSystem>(true);
    if (!trail) {
        Log::debug("No trail attached to the sword!");
        return;
    }
    if (attackController) attackController->tintRewardExplosion(*trail);
    // The rate cycles with the damage level: levels 0, 1 and 2 give 0, 50 and 100 particles a
    // second, and level 3 starts again at 0.
    const float multiplier = float(read(keys::damageUpgrade) % 3) * 0.5f;
    Log::debug("PARTICLE MULTIPLIER: " + shortestText(multiplier));
    trail->rateOverTime = multiplier * 100;
    trail->startLifetimeMultiplier = kTrailLifetimeMultiplier;
}

BW_REFLECT(HandSwordSpawner) {}

}  // namespace bw
