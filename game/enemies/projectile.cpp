#include "game/enemies/projectile.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/core/saved_keys.h"
#include "game/core/unpaused_wait.h"
#include "game/enemies/projectile_markers.h"
#include "game/player/attack_controller.h"
#include "game/player/player_health.h"
#include "game/player/player_sounds.h"
#include "game/player/projectile_manager.h"

namespace bw {

namespace {

constexpr float kContactReach = 2;  // metres
// Projectiles aim at the ninja's chest, not its feet.
const glm::vec3 kAimRise{0, 1, 0};  // metres
constexpr float kSlicingSpeedUp = 1.2f;
constexpr float kSpeedCheckSeconds = 0.1f;
constexpr float kSlicingBaseSpeed = 1.6f;  // metres per second of real time
// A projectile far off flies fast enough to reach the ninja within this.
constexpr float kFarSpeedDivisor = 3;  // seconds
// Past this a projectile flying away can never come back: its catch-up speed grows with the
// distance, so left alone it would speed up without bound.
constexpr float kLostDistance = 1000;  // metres
constexpr float kRemoveAfterCutSeconds = 5.5f;

}  // namespace

void Projectile::awake() {
    attackController = object().world().findComponent<AttackController>();
}

int Projectile::contactDamage() const {
    const float counter = float(read(keys::firebaseLevelCounter));
    return int(damageMultiplier * (counter * 2 + 2) *
               ProjectileManager::setting().projectileSpeedFactor);
}

void Projectile::update() {
    if (!active || hasBeenSliced || !attackController) return;
    const Transform& ninja = attackController->transform();
    glm::vec3 position = transform().position();
    if (glm::distance(position, ninja.position()) < kContactReach &&
        attackController->state != PlayerState::Warping) {
        if (PlayerHealth::instance) PlayerHealth::instance->takeDamage(contactDamage());
        blastIfBomb();
        object().world().remove(&object());
        active = false;
        return;
    }
    const float step = speed * engine().time().deltaTime();
    switch (mode) {
        case MoveMode::Forward:
            transform().setPosition(position + transform().forward() * step);
            break;
        case MoveMode::Backward:
            transform().setPosition(position - transform().forward() * step);
            break;
        case MoveMode::TowardsPlayer: {
            const glm::vec3 aim = ninja.position() + kAimRise;
            const float reach =
                attackController->state == PlayerState::Slicing ? step * kSlicingSpeedUp : step;
            const glm::vec3 to = aim - position;
            const float left = glm::length(to);
            position = left <= reach ? aim : position + to / left * reach;
            transform().setPosition(position);
            if (glm::dot(ninja.forward(), position - ninja.position()) < 0) {
                object().world().remove(&object());
                active = false;
            }
            break;
        }
    }
}

void Projectile::startSpeedTracking() {
    startSequence(speedLoop());
}

Sequence Projectile::speedLoop() {
    while (true) {
        co_await waitUnpausedRealSeconds(kSpeedCheckSeconds);
        if (!attackController) continue;
        const float scale = engine().time().timeScale();
        if (attackController->state == PlayerState::Slicing) {
            if (scale > 0)
                speed =
                    ProjectileManager::setting().projectileSpeedFactor * kSlicingBaseSpeed / scale;
        } else {
            const float far =
                glm::distance(transform().position(), attackController->transform().position());
            if (far > kLostDistance) {
                object().world().remove(&object());
                active = false;
                co_return;
            }
            speed = std::max(speed, far / kFarSpeedDivisor);
        }
    }
}

void Projectile::onCut() {
    hasBeenSliced = true;
    if (object().getComponent<BombMarker>()) transform().setParent(nullptr);
    blastIfBomb();
    if (dontPhysicallySlice) return;
    Ref<SceneObject> self = &object();
    invoke(
        [self] {
            if (self) self->world().remove(self.get());
        },
        kRemoveAfterCutSeconds);
}

void Projectile::blastIfBomb() {
    if (!object().getComponent<BombMarker>()) return;
    if (PlayerSounds* sounds = PlayerSounds::of(object().world())) sounds->playExplosion();
}

BW_REFLECT(Projectile) {
    BW_FIELD(active);
    BW_FIELD(speed);
    BW_FIELD(mode);
    BW_FIELD(damageMultiplier);
    BW_FIELD(dontDestroyOnSlice);
    BW_FIELD(dontPhysicallySlice);
    BW_OPERATION(onCut);
}

}  // namespace bw
