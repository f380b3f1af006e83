/*
 * Moves a ghost toward the ninja and fires at it. update() handles the approach, while
 * attackLoop(), a sequence of its own, handles the shots; both obey hunting_, which setHunting()
 * switches. Approach also needs the game to be in play, and shots need the ninja to be walking or
 * slicing. Touching the ninja loses the level only while it walks.
 */
#include "game/enemies/ghost.h"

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
#include "game/core/layers.h"
#include "game/core/unpaused_wait.h"
#include "game/enemies/projectile.h"
#include "game/player/attack_controller.h"
#include "game/player/projectile_manager.h"

namespace bw {

namespace {

constexpr float kHoverDistance = 9;  // metres
constexpr float kFirstShotWaitSeconds = 1.7f;
constexpr float kShotWaitSeconds = 3.5f;

// Turns `t` about the vertical axis only, so it faces `point` upright.
void faceFlat(Transform& t, const glm::vec3& point) {
    glm::vec3 flat = point;
    flat.y = t.position().y;
    // Looking at one's own position gives no direction, so within 0.1 mm the rotation is left as
    // it is.
    if (glm::distance(flat, t.position()) > 1e-4f) t.lookAt(flat);
}

}  // namespace

void Ghost::awake() {
    attackController = object().world().findComponent<AttackController>();
}

void Ghost::update() {
    if (!hunting_ || !attackController || !GameManager::instance ||
        GameManager::instance->state() != GameState::GamePlay)
        return;
    const glm::vec3 ninja = attackController->transform().position();
    faceFlat(transform(), ninja);
    glm::vec3 to = ninja - transform().position();
    // Distance is measured along the ground, so the ghost keeps its height while it closes in.
    to.y = 0;
    const float far = glm::length(to);
    // Besides keeping the ghost at range, this return makes the division by far below sound, since
    // far is then above 9.
    if (far <= kHoverDistance) return;
    // At the default 0.5 m/s a frame of 0.02 s gives a step of 0.01 m; the minimum keeps a long
    // frame from carrying it past the ninja.
    const float step = std::min(far, speed * engine().time().deltaTime());
    transform().setPosition(transform().position() + to / far * step);
}

void Ghost::onTriggerEnter(Collider& other) {
    if (other.object().layer() != layers::kNinja || !attackController ||
        attackController->state != PlayerState::Walking)
        return;
    if (GameManager::instance) GameManager::instance->updateGameState(GameState::Lose);
}

void Ghost::startFiring() {
    // setHunting() calls this at every change, so without the test each change would add another
    // loop and more shots.
    if (engine().sequences().isRunning(attackLoop_)) return;
    attackLoop_ = startSequence(attackLoop());
}

void Ghost::setHunting(bool hunting) {
    hunting_ = hunting;
    startFiring();
}

void Ghost::fire() {
    const ProjectileRange& setting = ProjectileManager::setting();
    SceneObject* shot =
        engine().instantiate(fireball.name, transform().position(), transform().rotation());
    if (!shot) return;
    if (auto* projectile = shot->getComponent<Projectile>()) {
        projectile->scaleSpeed(setting.projectileSpeedFactor);
        projectile->startSpeedTracking();
    }
    if (attackController) shot->transform().lookAt(attackController->transform().position());
    // A shot fired while the ninja slices is put under the ghost's parent, so it follows whatever
    // moves that parent.
    if (attackController && attackController->state == PlayerState::Slicing && transform().parent())
        shot->transform().setParent(transform().parent());
}

Sequence Ghost::attackLoop() {
    const ProjectileRange& setting = ProjectileManager::setting();
    // Zero ends the loop before its first shot. Another count sets no limit here: the loop keeps
    // firing.
    if (setting.numShotsOfGhost == 0) co_return;
    if (!setting.immediateGhost) co_await waitUnpausedRealSeconds(kFirstShotWaitSeconds);
    while (true) {
        const bool ninjaFighting =
            attackController && (attackController->state == PlayerState::Walking ||
                                 attackController->state == PlayerState::Slicing);
        // The state is polled once a frame, so a ghost that starts hunting after the first wait
        // fires without a further delay.
        if (!hunting_ || !ninjaFighting) {
            co_await nextFrame();
            continue;
        }
        fire();
        // A factor of 0.5 gives 0.5 * 3.5 = 1.75 s between shots.
        const float wait = setting.ghostWaitFactor * kShotWaitSeconds;
        co_await waitUnpausedRealSeconds(wait);
        // A zero wait must still give up the frame, or the loop would never yield.
        if (wait <= 0) co_await nextFrame();
    }
}

BW_REFLECT(Ghost) {
    BW_FIELD(fireball);
    BW_FIELD(speed);
}

}  // namespace bw
