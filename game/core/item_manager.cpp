/*
 * Spawns a copy of a sword template, either into the ninja's hand or out in front for show, and
 * sets the copy's trail from the saved damage level. The AttackController found in awake holds
 * both the hand and the current sword. Without it no sword is spawned and the result is null.
 */
#include "game/core/item_manager.h"

#include <charconv>
#include <string>

#include "engine/platform/base/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/saved_keys.h"
#include "game/player/attack_controller.h"
#include "game/ui/new_in_game.h"

namespace bw {

namespace {

const glm::vec3 kSwordInHand{0.01f, -0.028f, -0.008f};
constexpr float kShowcaseDistance = 60;
constexpr float kTrailLifetimeMultiplier = 1.7f;

// std::to_chars writes the fewest digits that read back as the same float, and no terminating
// null, so the string ends at result.ptr: 0.5 gives "0.5" and 1 gives "1".
std::string shortestText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

void ItemManager::awake() {
    ac = object().world().findComponent<AttackController>();
}

// The held sword is removed before the spawn and whatever `init` is, so a showcase copy or a
// failed spawn leaves ac->sword null.
SceneObject* ItemManager::ChangeEnabledSword(const TemplateRef& swordToSpawn, bool init) {
    if (!ac) return nullptr;
    if (ac->sword) object().world().remove(ac->sword.get());
    ac->sword = nullptr;
    const glm::vec3 handPosition =
        ac->swordHand ? ac->swordHand->transform().position() : ac->transform().position();
    SceneObject* copy =
        engine().instantiate(swordToSpawn.name, handPosition, transform().rotation());
    if (!copy) return nullptr;
    // With no hand to hold it, an `init` copy is also placed in front of the ninja and isn't
    // recorded as ac->sword.
    if (init && ac->swordHand) {
        copy->transform().setParent(&ac->swordHand->transform());
        ac->sword = copy;
        // Set after parenting, so the offset is measured from the hand. The identity rotation
        // lines the sword up with the hand.
        copy->transform().setLocalPosition(kSwordInHand);
        copy->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        if (NewInGame::Instance) NewInGame::Instance->FindSword();
    } else {
        const Transform& ninja = ac->transform();
        copy->transform().setPosition(ninja.position() + ninja.forward() * kShowcaseDistance);
    }
    SetUpParticleSystemTrail(*copy);
    return copy;
}

void ItemManager::SetUpParticleSystemTrail(SceneObject& swordObj) {
    auto* trail = swordObj.getComponentInChildren<ParticleSystem>(true);
    if (!trail) {
        Log::error("No trail attached to the sword!");
        return;
    }
    if (ac) ac->ChangeRewExplosionColor(*trail);
    // The remainder makes the trail cycle with the level: 0, 1 and 2 give multipliers 0, 0.5 and
    // 1, so rates 0, 50 and 100, and level 3 starts again at 0.
    const float multiplier = float(read(keys::damageUpgrade) % 3) * 0.5f;
    Log::info("PARTICLE MULTIPLIER: " + shortestText(multiplier));
    trail->rateOverTime = multiplier * 100;
    trail->startLifetimeMultiplier = kTrailLifetimeMultiplier;
}

SceneObject* ItemManager::UpgradeDamage() {
    return nullptr;
}

BW_REFLECT(ItemManager) {
    type.field("chainsawObj", &ItemManager::chainsawObj);
}

}  // namespace bw
