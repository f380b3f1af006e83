/*
 * Flies a projectile each frame in its chosen mode and settles its end: contact with the ninja,
 * passing behind it, or a cut. Contact is tested before movement and costs health through
 * PlayerHealth. An optional speed loop, started by ConstantlyAdjustSpeed, rewrites the same
 * bulletSpeed that the frame update reads. Once cut, the projectile ignores further updates and is
 * removed on a timer unless its mesh is not to be split.
 */
#include "game/enemies/easy_projectile.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/core/helper_methods.h"
#include "game/core/saved_keys.h"
#include "game/enemies/projectile_markers.h"
#include "game/player/attack_controller.h"
#include "game/player/player_health.h"
#include "game/player/projectile_manager.h"

namespace bw {

namespace {

constexpr float kContactReach = 2;
// Projectiles aim at the ninja's chest, not its feet.
const glm::vec3 kAimRise{0, 1, 0};
constexpr float kSlicingSpeedUp = 1.2f;
constexpr float kSpeedCheckSeconds = 0.1f;
constexpr float kSlicingBaseSpeed = 1.6f;
constexpr float kFarSpeedDivisor = 3;
constexpr float kRemoveAfterCutSeconds = 5.5f;

}  // namespace

void EasyProjectile::awake() {
    ac = object().world().findComponent<AttackController>();
}

// Damage grows with the level counter and is cut to a whole number. With both multipliers at 1,
// counter 5 gives 5 * 2 + 2 = 12; with damageMult 1.5 it gives 18.
int EasyProjectile::ContactDamage() const {
    const float counter = float(read(keys::firebaseLevelCounter));
    return int(damageMult * (counter * 2 + 2) * ProjectileManager::Setting().ghostSpeedMult);
}

void EasyProjectile::update() {
    if (!active || hasBeenSliced || !ac) return;
    const Transform& ninja = ac->transform();
    glm::vec3 position = transform().position();
    // A warping ninja cannot be hit, and the projectile just keeps flying.
    if (glm::distance(position, ninja.position()) < kContactReach &&
        ac->MyState != PlayerState::WARPING) {
        if (PlayerHealth::Instance) PlayerHealth::Instance->TakeDamage(ContactDamage(), false);
        object().world().remove(&object());
        // Clearing the flag makes any later update return at once, so one projectile cannot hurt
        // twice.
        active = false;
        return;
    }
    const float step = bulletSpeed * engine().time().deltaTime();
    switch (mode) {
        case MoveMode::FORWARD:
            transform().setPosition(position + transform().forward() * step);
            break;
        case MoveMode::BACKWARD:
            transform().setPosition(position - transform().forward() * step);
            break;
        case MoveMode::TOWARDS_PLAYER: {
            const glm::vec3 aim = ninja.position() + kAimRise;
            const float reach = ac->MyState == PlayerState::SLICING ? step * kSlicingSpeedUp : step;
            const glm::vec3 to = aim - position;
            const float left = glm::length(to);
            // Landing exactly on the aim point when the step would reach it prevents overshooting,
            // and also avoids dividing by a zero distance.
            position = left <= reach ? aim : position + to / left * reach;
            transform().setPosition(position);
            // A negative dot product means the projectile is now behind the ninja, so it missed
            // and goes without doing damage.
            if (glm::dot(ninja.forward(), position - ninja.position()) < 0) {
                object().world().remove(&object());
                active = false;
            }
            break;
        }
    }
}

void EasyProjectile::ConstantlyAdjustSpeed() {
    startSequence(speedLoop());
}

Sequence EasyProjectile::speedLoop() {
    while (true) {
        co_await HelperMethods::IndependedTimeScaleWait(kSpeedCheckSeconds);
        if (!ac) continue;
        const float scale = engine().time().timeScale();
        if (ac->MyState == PlayerState::SLICING) {
            // Dividing by the time scale makes up for slow motion: with multiplier 1 and scale 0.2
            // the speed is 1.6 / 0.2 = 8. A scale of zero cannot be divided by, so the last speed
            // stays.
            if (scale > 0)
                bulletSpeed =
                    ProjectileManager::Setting().ghostSpeedMult * kSlicingBaseSpeed / scale;
        } else {
            const float far = glm::distance(transform().position(), ac->transform().position());
            // Outside slicing the speed only rises: from 30 units away it becomes at least 10, and
            // it does not drop again as the gap closes.
            bulletSpeed = std::max(bulletSpeed, far / kFarSpeedDivisor);
        }
    }
}

void EasyProjectile::EasyWasSliced() {
    hasBeenSliced = true;
    if (object().getComponent<BombMarker>()) transform().setParent(nullptr);
    // Unsplit projectiles skip the timed removal below.
    if (dontPhysciallySlice) return;
    // The projectile may be gone before the 5.5 seconds are up, so the callback holds a Ref and
    // checks it.
    Ref<SceneObject> self = &object();
    invoke(
        [self] {
            if (self) self->world().remove(self.get());
        },
        kRemoveAfterCutSeconds);
}

BW_REFLECT(EasyProjectile) {
    type.field("active", &EasyProjectile::active)
        .field("bulletSpeed", &EasyProjectile::bulletSpeed)
        .field("mode", &EasyProjectile::mode)
        .field("damageMult", &EasyProjectile::damageMult)
        .field("dontDestroyOnSlice", &EasyProjectile::dontDestroyOnSlice)
        .field("dontPhysciallySlice", &EasyProjectile::dontPhysciallySlice)
        .operation("EasyWasSliced", &EasyProjectile::EasyWasSliced);
}

}  // namespace bw
