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
#include "game/core/helper_methods.h"
#include "game/core/saved_keys.h"
#include "game/enemies/easy_projectile.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/enemy_weapon.h"
#include "game/enemies/hostage.h"
#include "game/player/attack_controller.h"
#include "game/player/player_health.h"
#include "game/player/projectile_manager.h"
#include "game/progression/z_newest_upgrade_system.h"
#include "game/ui/clarity_showcases_ui.h"

namespace bw {

namespace {

constexpr float kChaseStandOff = 9;
constexpr float kHostageReach = 3;
constexpr float kSwingReach = 10;
constexpr float kBossLevelSwingReach = 15;
constexpr float kBossGroupDamageMult = 0.1f;
// Early levels swing at half speed.
constexpr int kSlowSwingLastLevel = 4;
constexpr float kThrowWaitSeconds = 1.7f;
constexpr float kSpellWindUpSeconds = 0.4f;
constexpr float kHopHeight = 1;
constexpr float kHopUpSeconds = 1.5f;
constexpr float kHopDownSeconds = 1;

bool gameStateIs(GameState state) {
    return GameManager::Instance && GameManager::Instance->State == state;
}

}  // namespace

void EnemyController::awake() {
    myGroup = object().getComponentInParent<EnemyGroup>(false);
    ac = object().world().findComponent<AttackController>();
    agent_ = object().getComponent<NavMeshAgent>();
    anim_ = object().getComponentInChildren<Animator>();
}

void EnemyController::start() {
    immediateProjLaunch = ProjectileManager::Setting().immediateStandard;
    if (myGroup && myGroup->isBoss) dmgMult = kBossGroupDamageMult;
    notAllowedToMove = myGroup && myGroup->pingPong;
    if (agent_) {
        originalEnSpeed = agent_->speed;
        originalBaseOffset = agent_->baseOffset;
    }
    myJumpingSeq = engine().tweens().sequence();
    stopAgent();
}

SceneObject* EnemyController::ninja() const {
    return ac ? &ac->object() : nullptr;
}

void EnemyController::stopAgent() {
    // An agent off the navmesh cannot be stopped; that is fine.
    if (agent_ && agent_->enabled() && agent_->isOnNavMesh()) agent_->setStopped(true);
}

void EnemyController::UpdateEnemyState(EnemyState newState) {
    switch (newState) {
        case EnemyState::DEAD:
            stopAgent();
            if (anim_) anim_->stop();
            engine().tweens().killTarget(&transform());
            myJumpingSeq.kill();
            object().world().remove(this);
            break;
        case EnemyState::CHASE:
            if (anim_) anim_->setBool("walkAfterSpell", true);
            isActive = true;
            if (jumper)
                JumpSequence();
            else if (anim_)
                anim_->play(walk);
            break;
        case EnemyState::IDLE:
            isActive = true;
            stopAgent();
            if (thrower && anim_) anim_->play("ENEMY_THROW");
            break;
        default:
            break;
    }
    myState = newState;
}

void EnemyController::SetMeActive() {
    UpdateEnemyState(EnemyState::CHASE);
}

int EnemyController::GetDmgIllDo() const {
    int damage = int(dmgMult * float(read(keys::firebaseLevelCounter) + 2));
    damage = std::min(damage, Z_NewestUpgradeSystem::GetCurrentHealth() / 5);
    return damage < 2 ? 1 : damage;
}

void EnemyController::update() {
    if (engine().time().timeScale() == 0 || !gameStateIs(GameState::GamePlay) || !myGroup) return;
    SceneObject* player = ninja();
    if (!player || !ac) return;
    const float toNinja = glm::distance(transform().position(), player->transform().position());
    const PlayerState ninjaState = ac->MyState;

    const bool chasing = myState == EnemyState::CHASE && isActive &&
                         ninjaState != PlayerState::SLICING && ninjaState != PlayerState::DISABLED;
    if (chasing) {
        chase();
    } else if (!notAllowedToMove && agent_) {
        stopAgent();
        agent_->speed = 0;
    }

    const bool closeSwingState =
        ninjaState == PlayerState::WALKING || ninjaState == PlayerState::SLICING;
    const bool bossLevel = GameManager::Instance && GameManager::Instance->isBoss;
    if (closeSwingState && toNinja < (bossLevel ? kBossLevelSwingReach : kSwingReach) &&
        !startedSwinigng) {
        startSwing();
        notAllowedToMove = true;
    }
}

void EnemyController::chase() {
    SceneObject* player = ninja();
    Hostage* hostage = myGroup->object().getComponentInChildren<Hostage>();
    const glm::vec3 target =
        hostage ? hostage->transform().position() : player->transform().position();
    const float toNinja = glm::distance(transform().position(), player->transform().position());
    const float toHostage =
        hostage ? glm::distance(transform().position(), target) : kHostageReach + 1;

    if (!notAllowedToMove && toNinja > kChaseStandOff && toHostage > kHostageReach) {
        if (agent_) {
            // Off the navmesh the agent stands still until it is back on; nothing else to do.
            (void)agent_->setDestination(target);
            agent_->setStopped(false);
            agent_->speed = originalEnSpeed;
        }
    } else if (hostage && toHostage <= kHostageReach && !startedSwinigng) {
        startedSwinigng = true;
        hostageSwing = true;
        stopAgent();
        if (anim_) anim_->setTrigger("slash");
    } else if (toNinja <= kChaseStandOff && !startedSwinigng) {
        startSwing();
        if (agent_) agent_->speed = 0;
    }
}

void EnemyController::startSwing() {
    if (anim_ && read(keys::levelDisplay) <= kSlowSwingLastLevel) anim_->speed *= 0.5f;
    startedSwinigng = true;
    stopAgent();
    if (anim_) anim_->setTrigger("slash");
}

void EnemyController::SwingEnded() {
    if (hostageSwing) {
        Log::info("KILL HOST");
        if (ClarityShowcasesUI::Instance)
            ClarityShowcasesUI::Instance->startSequence(
                ClarityShowcasesUI::Instance->HostageKilled());
        Hostage* hostage = myGroup ? myGroup->object().getComponentInChildren<Hostage>() : nullptr;
        if (hostage)
            hostage->Die(false);
        else
            Log::warning("The hostage swung at is gone");
        return;
    }
    if (PlayerHealth::Instance) PlayerHealth::Instance->TakeDamage(GetDmgIllDo(), false);
}

void EnemyController::JumpSequence() {
    if (myState == EnemyState::DEAD || !agent_) return;
    myJumpingSeq.kill();
    myJumpingSeq = engine().tweens().sequence();
    if (anim_ && !anim_->isInState("slash")) {
        anim_->reset();
        anim_->setTrigger("jump");
    }
    Ref<NavMeshAgent> agent = agent_;
    auto get = [agent] { return agent ? agent->baseOffset : 0.0f; };
    auto set = [agent](float v) {
        if (agent) agent->baseOffset = v;
    };
    myJumpingSeq.append(engine()
                            .tweens()
                            .to(get, set, originalBaseOffset + kHopHeight, kHopUpSeconds)
                            .setEase(Ease::OutQuad));
    myJumpingSeq.append(
        engine().tweens().to(get, set, originalBaseOffset, kHopDownSeconds).setEase(Ease::InQuart));
    Ref<EnemyController> self = this;
    myJumpingSeq.appendCallback([self] {
        if (self) self->JumpSequence();
    });
    myJumpingSeq.setTarget(&transform(), object().life());
}

void EnemyController::ThrowBomb() {
    const auto held = object().getComponentsInChildren<EasyProjectile>();
    if (held.size() != 1 || held.front()->hasBeenSliced) return;
    held.front()->active = true;
    if (myGroup) held.front()->transform().setParent(&myGroup->transform());
}

void EnemyController::ImNextCallback() {
    if (doNotThrowProjectile || ProjectileManager::Setting().numShotsOfStandard == 0) return;
    startSequence(throwLoop());
}

glm::vec3 EnemyController::throwPoint() const {
    if (auto* weapon = object().getComponentInChildren<EnemyWeapon>())
        return weapon->transform().position();
    if (auto* body = object().getComponentInChildren<Collider>()) return body->bounds().center();
    return transform().position() + glm::vec3(0, 1, 0);
}

Sequence EnemyController::throwLoop() {
    const OneRange& setting = ProjectileManager::Setting();
    while (true) {
        const bool ninjaWalking = ac && ac->MyState == PlayerState::WALKING;
        if (!isActive) co_return;
        if (!ninjaWalking && (gameStateIs(GameState::Menu) || !setting.shootOnWarp)) co_return;
        if (!immediateProjLaunch) {
            const float wait = setting.timeMultForStandard * kThrowWaitSeconds;
            co_await HelperMethods::IndependedTimeScaleWait(wait);
            // A zero wait must still give up the frame, or the loop would never yield.
            if (wait <= 0) co_await nextFrame();
        }
        immediateProjLaunch = false;
        if (!ac || ac->MyState != PlayerState::WALKING) co_return;
        if (anim_) anim_->setTrigger("spell");
        co_await HelperMethods::IndependedTimeScaleWait(kSpellWindUpSeconds);
        SceneObject* rock =
            engine().instantiate(ProjectileToLaunch.name, throwPoint(), glm::quat(1, 0, 0, 0));
        if (!rock) co_return;
        if (auto* projectile = rock->getComponent<EasyProjectile>()) {
            projectile->SetUpSpeed(setting.ghostSpeedMult);
            projectile->ConstantlyAdjustSpeed();
        }
    }
}

BW_REFLECT(EnemyController) {
    type.field("jumper", &EnemyController::jumper)
        .field("thrower", &EnemyController::thrower)
        .field("doNotThrowProjectile", &EnemyController::doNotThrowProjectile)
        .field("ProjectileToLaunch", &EnemyController::ProjectileToLaunch)
        .field("walk", &EnemyController::walk)
        .field("idle", &EnemyController::idle)
        .operation("SwingEnded", &EnemyController::SwingEnded)
        .operation("ThrowBomb", &EnemyController::ThrowBomb)
        .operation("SetMeActive", &EnemyController::SetMeActive)
        .operation("CastFinished", &EnemyController::CastFinished);
}

}  // namespace bw
