// Shurikens: at the projectiles a stroke crossed, or at the armour of the current group.

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/world.h"
#include "engine/time/waits.h"
#include "game/core/saved_keys.h"
#include "game/enemies/enemy_armour.h"
#include "game/enemies/enemy_group.h"
#include "game/player/attack_controller.h"
#include "game/player/player_sounds.h"
#include "game/player/route_walker.h"

namespace bw {

namespace {

constexpr float kProjectileFlightSeconds = 0.2f;
constexpr float kArmourFlightSeconds = 0.5f;
constexpr float kTurnSeconds = 0.2f;
// Comes to 7.5 damage per weapon index. The product is floored, so index 3 gives 22.5 and deals
// 22.
constexpr float kArmourDamagePerWeaponIndex = 1.5f * 5;

}  // namespace

// Each projectile gets its own sequence, so the stars fly side by side and the call returns before
// they land. Null refs are skipped. The result is 0 however many were thrown.
int AttackController::throwShurikensAt(const std::vector<Ref<SceneObject>>& projectiles) {
    for (const Ref<SceneObject>& target : projectiles)
        if (target) startSequence(flyShuriken(target.get(), kProjectileFlightSeconds, false, 0));
    return 0;
}

// Replaces attackedGroup before throwing, even when the group passed is null.
int AttackController::throwShurikensAt(const std::vector<Ref<SceneObject>>& projectiles,
                                       EnemyGroup* group) {
    attackedGroup = group;
    return throwShurikensAt(projectiles);
}

// Takes the first armours in child order, at most one per direct child of the route's group, and
// returns how many stars were thrown.
int AttackController::throwShurikensAtArmour(int count) {
    std::vector<EnemyArmour*> armours;
    EnemyGroup* group = routeWalker ? routeWalker->enemyGroup.get() : nullptr;
    if (group)
        for (Transform* child : group->transform().children())
            if (auto* armour = child->object().getComponentInChildren<EnemyArmour>())
                armours.push_back(armour);
    const int n = std::min(int(armours.size()), count);
    // Covers a missing group, a group without armour and a count of zero or less.
    if (n <= 0) return 0;
    const int damage =
        int(std::floor(float(read(keys::realWeaponIndex)) * kArmourDamagePerWeaponIndex));
    for (int i = 0; i < n; ++i)
        startSequence(
            flyShuriken(&armours[size_t(i)]->object(), kArmourFlightSeconds, true, damage));
    return n;
}

// One shuriken from 1 unit above the ninja to 1 unit above the target; on arrival the slice sound,
// and the damage when thrown at armour.
Sequence AttackController::flyShuriken(SceneObject* target, float flight, bool realTime,
                                       int armourDamage) {
    // Held as a Ref because the target can go while the sequence waits. It is tested again before
    // the damage.
    Ref<SceneObject> aim = target;
    // Read once, so the star flies to where the target was at the throw.
    const glm::vec3 to = target->transform().position() + kUp;
    Ref<SceneObject> star;
    if (shuriken)
        star = engine().instantiate(shuriken.name, transform().position() + kUp,
                                    transform().rotation());
    if (star) {
        star->setActive(true);
        // The tweens and the wait below must use the same clock, or the star would be removed
        // before or after it arrives.
        tweenMove(star->transform(), to, flight).setEase(Ease::Linear).setUnscaled(realTime);
        tweenLookAt(star->transform(), to, kTurnSeconds).setUnscaled(realTime);
    }
    if (realTime)
        co_await waitRealSeconds(flight);
    else
        co_await waitSeconds(flight);
    // Looks on the object itself, which fits because throwShurikensAtArmour passes the armour's
    // own object.
    if (armourDamage > 0 && aim)
        if (auto* armour = aim->getComponent<EnemyArmour>()) armour->takeDamage(armourDamage, true);
    if (playerSounds) playerSounds->playSlice({.shuriken = true});
    if (star) object().world().remove(star.get());
}

}  // namespace bw
