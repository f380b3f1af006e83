/*
 * Runs one enemy from waking to its single swing. The enemy's group sets the state through
 * updateEnemyState and starts throwLoop, a sequence that runs beside the per-frame update. update
 * steers a chasing enemy and begins a swing once the ninja is near; the damage lands later, when
 * the animation calls swingEnded. startedSwinging is set by the first swing and not cleared here,
 * which is what limits the enemy to one.
 */
#include "game/enemies/enemy_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/tween_manager.h"
#include "engine/time/waits.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/core/unpaused_wait.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/enemy_weapon.h"
#include "game/enemies/hostage.h"
#include "game/enemies/projectile.h"
#include "game/player/attack_controller.h"
#include "game/player/player_health.h"
#include "game/player/projectile_manager.h"
#include "game/progression/upgrade_panel.h"
#include "game/ui/level_banners.h"

namespace bw {

namespace {

constexpr float kChaseStandOff = 9;         // metres
constexpr float kHostageReach = 3;          // metres
constexpr float kSwingReach = 10;           // metres
constexpr float kBossLevelSwingReach = 15;  // metres
constexpr float kBossGroupDamageMult = 0.1f;
// Early levels swing at half speed.
constexpr int kSlowSwingLastLevel = 4;
constexpr float kThrowWaitSeconds = 1.7f;
constexpr float kSpellWindUpSeconds = 0.4f;
constexpr float kHopHeight = 1;  // metres
constexpr float kHopUpSeconds = 1.5f;
constexpr float kHopDownSeconds = 1;

bool gameStateIs(GameState state) {
    return GameManager::instance && GameManager::instance->state() == state;
}

}  // namespace

void EnemyController::awake() {
    group = object().getComponentInParent<EnemyGroup>(false);
    attackController = object().world().findComponent<AttackController>();
    agent_ = object().getComponent<NavMeshAgent>();
    anim_ = object().getComponentInChildren<Animator>();
}

void EnemyController::start() {
    throwImmediately = ProjectileManager::setting().immediateStandard;
    if (group && group->isBoss) swingDamageMultiplier = kBossGroupDamageMult;
    notAllowedToMove = group && group->enemiesStandStill;
    if (agent_) {
        // Read in start, not awake, because the group's awake may replace the agent's speed with
        // its own; chase restores this value after a stop.
        originalSpeed = agent_->speed;
        originalBaseOffset = agent_->baseOffset;
    }
    hopSequence = engine().tweens().sequence();
    stopAgent();
}

SceneObject* EnemyController::ninja() const {
    return attackController ? &attackController->object() : nullptr;
}

void EnemyController::stopAgent() {
    // An agent off the navmesh cannot be stopped; that is fine.
    if (agent_ && agent_->enabled() && agent_->isOnNavMesh()) agent_->setStopped(true);
}

// The new state is stored only after the switch, so startHopping, called from the Chase case,
// still sees the previous one. Chase and Idle raise isActive, which throwLoop needs to keep going.
void EnemyController::updateEnemyState(EnemyState newState) {
    switch (newState) {
        case EnemyState::Dead:
            stopAgent();
            if (anim_) anim_->stop();
            // Tweens must not go on driving an enemy that has ended, so those bound to its
            // transform and the hop are killed before the component is removed.
            engine().tweens().killTarget(&transform());
            hopSequence.kill();
            object().world().remove(this);
            break;
        case EnemyState::Chase:
            if (anim_) anim_->setBool("walkAfterSpell", true);
            isActive = true;
            if (jumper)
                startHopping();
            else if (anim_)
                anim_->play(walk);
            break;
        case EnemyState::Idle:
            isActive = true;
            stopAgent();
            if (thrower && anim_) anim_->play("ENEMY_THROW");
            break;
        default:
            break;
    }
    currentState = newState;
}

void EnemyController::startChasing() {
    updateEnemyState(EnemyState::Chase);
}

// The multiplier applies before the cap. At counter 10 a normal swing does 12, or 10 if the
// maximum health is 50; in a boss group 1.2 is cut to 1. A result below 2 becomes 1, so a swing
// costs at least one point.
int EnemyController::swingDamage() const {
    int damage = int(swingDamageMultiplier * float(read(keys::firebaseLevelCounter) + 2));
    damage = std::min(damage, UpgradePanel::currentHealth() / 5);
    return damage < 2 ? 1 : damage;
}

void EnemyController::update() {
    if (engine().time().timeScale() == 0 || !gameStateIs(GameState::GamePlay) || !group) return;
    SceneObject* player = ninja();
    if (!player || !attackController) return;
    const float toNinja = glm::distance(transform().position(), player->transform().position());
    const PlayerState ninjaState = attackController->state;

    const bool chasing = currentState == EnemyState::Chase && isActive &&
                         ninjaState != PlayerState::Slicing && ninjaState != PlayerState::Disabled;
    if (chasing) {
        chase();
    } else if (!notAllowedToMove && agent_) {
        stopAgent();
        agent_->speed = 0;
    }

    // This check ignores currentState, so a standing enemy swings too. For a walking ninja it
    // fires inside 10 m, before the 9 m stand-off in chase is reached; boss levels widen it to 15
    // m.
    const bool closeSwingState =
        ninjaState == PlayerState::Walking || ninjaState == PlayerState::Slicing;
    const bool bossLevel = GameManager::instance && GameManager::instance->isBoss;
    if (closeSwingState && toNinja < (bossLevel ? kBossLevelSwingReach : kSwingReach) &&
        !startedSwinging) {
        startSwing();
        notAllowedToMove = true;
    }
}

void EnemyController::chase() {
    SceneObject* player = ninja();
    Hostage* hostage = group->object().getComponentInChildren<Hostage>();
    const glm::vec3 target =
        hostage ? hostage->transform().position() : player->transform().position();
    const float toNinja = glm::distance(transform().position(), player->transform().position());
    const float toHostage =
        hostage ? glm::distance(transform().position(), target) : kHostageReach + 1;

    // Three outcomes in order: keep walking, strike the hostage, or strike the ninja. The hostage
    // comes first, so an enemy within 3 m of it swings at it even when the ninja is also close. An
    // enemy that may not move skips the walking but can still strike.
    if (!notAllowedToMove && toNinja > kChaseStandOff && toHostage > kHostageReach) {
        if (agent_) {
            // Off the navmesh the agent stands still until it is back on; nothing else to do.
            (void)agent_->setDestination(target);
            agent_->setStopped(false);
            agent_->speed = originalSpeed;
        }
    } else if (hostage && toHostage <= kHostageReach && !startedSwinging) {
        // hostageSwing tells swingEnded whom this swing is for. This path does not go through
        // startSwing, so early levels do not slow it.
        startedSwinging = true;
        hostageSwing = true;
        stopAgent();
        if (anim_) anim_->setTrigger("slash");
    } else if (toNinja <= kChaseStandOff && !startedSwinging) {
        startSwing();
        if (agent_) agent_->speed = 0;
    }
}

void EnemyController::startSwing() {
    if (anim_ && read(keys::levelDisplay) <= kSlowSwingLastLevel) anim_->speed *= 0.5f;
    startedSwinging = true;
    stopAgent();
    if (anim_) anim_->setTrigger("slash");
}

void EnemyController::swingEnded() {
    if (hostageSwing) {
        Log::debug("KILL HOST");
        if (LevelBanners::instance)
            LevelBanners::instance->startSequence(LevelBanners::instance->showHostageDied());
        Hostage* hostage = group ? group->object().getComponentInChildren<Hostage>() : nullptr;
        if (hostage) {
            hostage->die(false);
            return;
        }
        const std::string why = group ? "group \"" + group->object().name + "\" has no hostage left"
                                      : std::string("its group is gone");
        Log::warning("Enemy \"" + object().name + "\" finished a hostage swing but " + why +
                     "; the hostage-died banner showed and nobody was hurt");
        return;
    }
    if (PlayerHealth::instance) PlayerHealth::instance->takeDamage(swingDamage());
}

// One hop raises the agent's base offset by 1 m in 1.5 s and lowers it again in 1 s; the callback
// then builds the next, so a hop takes 2.5 s and repeats until the sequence is killed. Heights are
// taken from originalBaseOffset, not the current offset, so a restart halfway up does not make the
// enemy climb.
void EnemyController::startHopping() {
    if (currentState == EnemyState::Dead || !agent_) return;
    hopSequence.kill();
    hopSequence = engine().tweens().sequence();
    if (anim_ && !anim_->isInState("slash")) {
        anim_->reset();
        anim_->setTrigger("jump");
    }
    Ref<NavMeshAgent> agent = agent_;
    auto get = [agent] { return agent ? agent->baseOffset : 0.0f; };
    auto set = [agent](float v) {
        if (agent) agent->baseOffset = v;
    };
    hopSequence.append(engine()
                           .tweens()
                           .to(get, set, originalBaseOffset + kHopHeight, kHopUpSeconds)
                           .setEase(Ease::OutQuad));
    hopSequence.append(
        engine().tweens().to(get, set, originalBaseOffset, kHopDownSeconds).setEase(Ease::InQuart));
    Ref<EnemyController> self = this;
    hopSequence.appendCallback([self] {
        if (self) self->startHopping();
    });
    hopSequence.setTarget(&transform(), object().life());
}

// Works only with exactly one projectile in hand; none, several or one already cut means no throw.
// Moving it under the group after the launch keeps it from following the enemy and from being
// found as held next time.
void EnemyController::throwBomb() {
    const auto held = object().getComponentsInChildren<Projectile>();
    if (held.size() != 1 || held.front()->hasBeenSliced) return;
    held.front()->launch();
    if (group) held.front()->transform().setParent(&group->transform());
}

void EnemyController::onGroupBecameNext() {
    if (doNotThrowProjectile || ProjectileManager::setting().numShotsOfStandard == 0) return;
    startSequence(throwLoop());
}

// Tried in order: the weapon, the middle of the body's collider, then a point 1 m above the
// enemy's origin.
glm::vec3 EnemyController::throwPoint() const {
    if (auto* weapon = object().getComponentInChildren<EnemyWeapon>())
        return weapon->transform().position();
    if (auto* body = object().getComponentInChildren<Collider>()) return body->bounds().center();
    return transform().position() + glm::vec3(0, 1, 0);
}

// Each pass waits, winds up for 0.4 s and spawns one rock; with a wait factor of 2 the rocks come
// about 3.8 s apart. A ninja who is not walking ends the loop, except that shootOnWarp lets a wait
// begin outside the menu.
Sequence EnemyController::throwLoop() {
    const ProjectileRange& setting = ProjectileManager::setting();
    while (true) {
        const bool ninjaWalking =
            attackController && attackController->state == PlayerState::Walking;
        if (!isActive) co_return;
        if (!ninjaWalking && (gameStateIs(GameState::Menu) || !setting.shootOnWarp)) co_return;
        if (!throwImmediately) {
            const float wait = setting.standardWaitFactor * kThrowWaitSeconds;
            co_await waitUnpausedRealSeconds(wait);
            // A zero wait must still give up the frame, or the loop would never yield.
            if (wait <= 0) co_await nextFrame();
        }
        throwImmediately = false;
        // The state is checked again because it can change during the wait. After the wind-up it
        // is not, so a throw once begun is finished.
        if (!attackController || attackController->state != PlayerState::Walking) co_return;
        if (anim_) anim_->setTrigger("spell");
        co_await waitUnpausedRealSeconds(kSpellWindUpSeconds);
        SceneObject* rock =
            engine().instantiate(projectileToThrow.name, throwPoint(), glm::quat(1, 0, 0, 0));
        if (!rock) co_return;
        if (auto* projectile = rock->getComponent<Projectile>()) {
            projectile->scaleSpeed(setting.projectileSpeedFactor);
            projectile->startSpeedTracking();
        }
    }
}

BW_REFLECT(EnemyController) {
    BW_FIELD(jumper);
    BW_FIELD(thrower);
    BW_FIELD(doNotThrowProjectile);
    BW_FIELD(projectileToThrow);
    BW_FIELD(walk);
    BW_OPERATION(swingEnded);
    BW_OPERATION(throwBomb);
    BW_OPERATION(startChasing);
    BW_OPERATION(castFinished);
}

}  // namespace bw
