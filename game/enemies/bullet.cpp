/*
 * Moves the ghost and times its shots as two separate activities that share the active flag and
 * the ninja's state. The frame update closes in on the ninja during play, while a sequence,
 * started through AttackLoop, spawns projectiles and waits between them. Touching the ninja is
 * handled apart from both and loses the level. Shot timing, speed and count come from the current
 * projectile settings.
 */
#include "game/enemies/bullet.h"

#include <algorithm>
#include "engine/physics/collider.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/sequence_scheduler.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/core/game_manager.h"
#include "game/core/helper_methods.h"
#include "game/enemies/easy_projectile.h"
#include "game/player/attack_controller.h"
#include "game/player/projectile_manager.h"

namespace bw {

namespace {

constexpr float kHoverDistance = 9;
constexpr float kFirstShotWaitSeconds = 1.7f;
constexpr float kShotWaitSeconds = 3.5f;
constexpr int kNinjaLayer = 6;

// Turns `t` about the vertical axis only, so it faces `point` upright.
void faceFlat(Transform& t, const glm::vec3& point) {
    glm::vec3 flat = point;
    flat.y = t.position().y;
    // A point straight above, below or at the object leaves no flat direction to look along, so
    // the old rotation stays.
    if (glm::distance(flat, t.position()) > 1e-4f) t.lookAt(flat);
}

}  // namespace

void Bullet::awake() {
    ac = object().world().findComponent<AttackController>();
}

void Bullet::start() {
    immediateUsedUp = ProjectileManager::Setting().immediateGhost;
}

void Bullet::update() {
    if (!active || !ac || !GameManager::Instance ||
        GameManager::Instance->State != GameState::GamePlay)
        return;
    const glm::vec3 ninja = ac->transform().position();
    faceFlat(transform(), ninja);
    glm::vec3 to = ninja - transform().position();
    to.y = 0;
    const float far = glm::length(to);
    if (far <= kHoverDistance) return;
    // The minimum keeps a long frame from carrying the ghost past the ninja. Dividing by the
    // distance below cannot hit zero, because anything within 9 units has already returned.
    const float step = std::min(far, bulletSpeed * engine().time().deltaTime());
    transform().setPosition(transform().position() + to / far * step);
}

void Bullet::onTriggerEnter(Collider& other) {
    // A ninja in any state but WALKING, such as SLICING, can touch the ghost without losing.
    if (other.object().layer() != kNinjaLayer || !ac || ac->MyState != PlayerState::WALKING) return;
    if (GameManager::Instance) GameManager::Instance->UpdateGameState(GameState::Lose);
}

void Bullet::AttackLoop() {
    if (engine().sequences().isRunning(attackLoop_)) return;
    attackLoop_ = startSequence(attackLoop());
}

void Bullet::fire() {
    const OneRange& setting = ProjectileManager::Setting();
    SceneObject* shot =
        engine().instantiate(fireball.name, transform().position(), transform().rotation());
    if (!shot) return;
    if (auto* projectile = shot->getComponent<EasyProjectile>()) {
        // The multiplier is applied to the template's speed first; the adjusting loop then waits
        // 0.1 s before its first change.
        projectile->SetUpSpeed(setting.ghostSpeedMult);
        projectile->ConstantlyAdjustSpeed();
    }
    if (ac) shot->transform().lookAt(ac->transform().position());
    // During slicing the shot joins the ghost's parent, so it is carried along with whatever moves
    // that parent.
    if (ac && ac->MyState == PlayerState::SLICING && transform().parent())
        shot->transform().setParent(transform().parent());
}

Sequence Bullet::attackLoop() {
    const OneRange& setting = ProjectileManager::Setting();
    // Zero shots ends the sequence before any wait.
    if (setting.numShotsOfGhost == 0) co_return;
    if (!setting.immediateGhost)
        co_await HelperMethods::IndependedTimeScaleWait(kFirstShotWaitSeconds);
    while (true) {
        const bool ninjaFighting =
            ac && (ac->MyState == PlayerState::WALKING || ac->MyState == PlayerState::SLICING);
        // Checking again each frame keeps the sequence alive through pauses in the fight, so
        // firing resumes without the first-shot wait being repeated.
        if (!active || !ninjaFighting) {
            co_await nextFrame();
            continue;
        }
        fire();
        // A multiplier of 2 gives 2 * 3.5 = 7 seconds between shots.
        const float wait = setting.timeMultForGhost * kShotWaitSeconds;
        co_await HelperMethods::IndependedTimeScaleWait(wait);
        // A zero wait must still give up the frame, or the loop would never yield.
        if (wait <= 0) co_await nextFrame();
    }
}

BW_REFLECT(Bullet) {
    type.field("fireball", &Bullet::fireball)
        .field("active", &Bullet::active)
        .field("bulletSpeed", &Bullet::bulletSpeed);
}

}  // namespace bw
