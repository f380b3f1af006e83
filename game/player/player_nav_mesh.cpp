/*
 * Leads the ninja along a route of enemy groups sorted by index, walking to one target in the
 * current group at a time. IncrementEnemyGroup moves the route on: it drops the finished group,
 * picks the next group and target, or declares victory when none is left. Each frame update keeps
 * the target, timers, progress bar and floor speed current, then lateUpdate either walks the agent
 * toward the target or turns the ninja to face it. A NON_STOP group is finished by walking up to
 * its target; for other groups the agent halts there.
 */
#include "game/player/player_nav_mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/core/main_events.h"
#include "game/enemies/armor_peice.h"
#include "game/enemies/easy_projectile.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/enemy_weapon.h"
#include "game/enemies/hostage.h"
#include "game/enemies/hostage_situation.h"
#include "game/player/agent_link_mover.h"
#include "game/player/armour_set_up_manager.h"
#include "game/player/attack_controller.h"
#include "game/player/audio_sword.h"
#include "game/player/camera_controller.h"
#include "game/player/ground_probe.h"
#include "game/player/player_anim.h"
#include "game/ui/progress_bar.h"

namespace bw {

namespace {

// Used as the starting distance when a group has no target, so the progress bar has no 0 to divide
// by.
constexpr float kNoTargetDistance = 1000;
constexpr float kFaceDistance = 9;
constexpr float kTurnRadiansPerSecond = 3;
constexpr float kFloorProbeReach = 5;
constexpr float kStandingOnReach = 8;
constexpr float kSlideCooldown = 1;
// Timers stop counting around here instead of falling without end; below 0 a new slide is already
// allowed.
constexpr float kTimerFloor = -1;
constexpr float kFlashSpeed = 20;
constexpr float kFlashAcceleration = 13;
constexpr float kFlashAngularSpeed = 360;
constexpr float kFlashAnimationSpeed = 1.45f;
constexpr float kLinkSpeedDivisor = 10;

bool gameStateIs(GameState state) {
    return GameManager::Instance && GameManager::Instance->State == state;
}

// Armour, weapons, projectile parts and hostages are cut too, but the ninja does not walk to them.
bool isRouteTarget(Sliceable& s) {
    SceneObject& o = s.object();
    if (!o.compareTag("Enemy") || o.getComponent<ArmorPeice>() || o.getComponent<EnemyWeapon>())
        return false;
    SceneObject* parent = o.parentObject();
    if (parent && parent->getComponent<EasyProjectile>()) return false;
    return !o.getComponentInParent<Hostage>() && !o.getComponentInParent<HostageSituation>();
}

bool sendsMiniLevelEvents() {
    // Without a GameManager the events still go out; a boss level sends none.
    return MainEvents::Instance && !(GameManager::Instance && GameManager::Instance->isBoss);
}

// The heading (degrees about up) of a direction.
float headingOf(const glm::vec3& direction) {
    // With x as the first argument, 0 points along +z and 90 along +x: (1, 0, 0) gives 90.
    return glm::degrees(std::atan2(direction.x, direction.z));
}

// `from` turned toward `to` by at most `maxRadians`.
glm::vec3 rotateTowards(const glm::vec3& from, const glm::vec3& to, float maxRadians) {
    // Both directions must have length 1. Rounding can push the dot product just past 1, where
    // acos has no result, hence the clamp.
    const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    if (angle <= maxRadians || angle < 1e-6f) return to;
    glm::vec3 axis = glm::cross(from, to);
    // Opposite directions give a zero cross product, which cannot be normalized, so the turn goes
    // about up.
    if (glm::length(axis) < 1e-6f) axis = kUp;
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * from;
}

}  // namespace

void PlayerNavMesh::awake() {
    if (Instance && Instance.get() != this) {
        object().world().remove(this);
        return;
    }
    Instance = this;
    World& world = object().world();
    playerAnim = object().getComponent<PlayerAnim>();
    if (!playerAnim) playerAnim = world.findComponent<PlayerAnim>();
    if (!nma) nma = object().getComponent<NavMeshAgent>();
    ac = object().getComponent<AttackController>();
    if (!ac) ac = world.findComponent<AttackController>();
    audioSword = object().getComponent<AudioSword>();
    if (!audioSword) audioSword = world.findComponent<AudioSword>();
    cameraController = world.findComponent<CameraController>();
    agentLinkMover = object().getComponent<AgentLinkMover>();

    std::vector<EnemyGroup*> groups = world.findComponents<EnemyGroup>();
    // Groups that share an index keep the order in which the world listed them.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const EnemyGroup* a, const EnemyGroup* b) { return a->index < b->index; });
    egs.assign(groups.begin(), groups.end());
    // Taken before any group is dropped: groupNumber and the progress bar measure the shrinking
    // route against it.
    initialEgAmmount = int(egs.size());
    if (auto* armour = world.findComponent<ArmourSetUpManager>()) armour->OfficialSetUp();

    if (agentLinkMover) {
        // The handlers hold a bare `this`, so the tokens are kept for onRemove to unsubscribe them
        // before the component goes.
        linkStartToken_ = agentLinkMover->OnLinkStart.add([this] { HandleLinkStart(); });
        linkEndToken_ = agentLinkMover->OnLinkEnd.add([this] { HandleLinkEnd(); });
    }
}

void PlayerNavMesh::onRemove() {
    if (AgentLinkMover* mover = agentLinkMover.get()) {
        mover->OnLinkStart.remove(linkStartToken_);
        mover->OnLinkEnd.remove(linkEndToken_);
    }
    // A duplicate dropped in awake must not clear the Instance that belongs to the first one.
    if (Instance.get() == this) Instance = nullptr;
}

void PlayerNavMesh::start() {
    mask = LayerMask::fromNames({"Floor"});
    if (nma) {
        // applyFloorSpeed, the link handlers and ActivatePlayerNevmesh set the agent from these
        // values, so they must be read before any of those changes it.
        originalSpeed = nma->speed;
        oriingalAcceleration = nma->acceleration;
        oriingalAngular = nma->angularSpeed;
        nma->baseOffset = 0;
    }
    if (playerAnim) playerAnim->UpdateAnimState(playerAnim->walk);
    if (ProgressBar::Instance) ProgressBar::Instance->SetUpGroupBars(int(egs.size()));
}

int PlayerNavMesh::groupNumber() const {
    // With 5 groups at first and 3 left, the current one is number 3.
    return initialEgAmmount - int(egs.size()) + 1;
}

bool PlayerNavMesh::routeHolds(const EnemyGroup* group) const {
    return std::any_of(egs.begin(), egs.end(),
                       [group](const Ref<EnemyGroup>& g) { return g == group; });
}

void PlayerNavMesh::IncrementEnemyGroup(EnemyGroup* finished) {
    if (gameStateIs(GameState::Lose) || gameStateIs(GameState::Victory)) return;
    // A late call for a group already passed (a cut in a finished NON_STOP group) must not
    // finish the group after it.
    if (finished && !routeHolds(finished)) return;
    // Sent before the erase, because groupNumber counts what is left: finishing the first of 3
    // groups reports 1 here, and the start event after the erase reports 2.
    if (finished && sendsMiniLevelEvents()) MainEvents::Instance->MiniLevelCompleted(groupNumber());
    // With no finished group, as at the start of play, nothing is erased and the first group is
    // woken.
    std::erase_if(egs, [finished](const Ref<EnemyGroup>& g) { return finished && g == finished; });
    if (!egs.empty() && sendsMiniLevelEvents())
        MainEvents::Instance->MiniLevelStarted(groupNumber());

    if (egs.empty()) {
        if (GameManager::Instance) GameManager::Instance->UpdateGameState(GameState::Victory);
        if (finished) egs.push_back(finished);
        return;
    }

    // Sets eg, which GetClosestEnemy reads, so it has to come before the target search.
    EnemyGroup* group = GetMyEg();
    if (!group) return;
    if (group->jumpScare) group->EnableAllEnemies(true);
    group->ConfigureImNext(true);

    egClosestEnemy = GetClosestEnemy();
    // Any sliceable will do when no enemy qualifies, so armour or a weapon can become the target.
    if (!egClosestEnemy) egClosestEnemy = group->object().getComponentInChildren<Sliceable>();
    initialDistanceToGroup = egClosestEnemy ? distanceToTarget() : kNoTargetDistance;
}

EnemyGroup* PlayerNavMesh::GetMyEg() {
    while (!egs.empty() && !egs.front()) egs.erase(egs.begin());
    // Each call also refreshes eg; an empty route clears it and gives null.
    eg = egs.empty() ? nullptr : egs.front().get();
    return eg.get();
}

Sliceable* PlayerNavMesh::GetClosestEnemy() {
    if (eg) {
        for (Sliceable* s : eg->object().getComponentsInChildren<Sliceable>())
            if (isRouteTarget(*s)) return s;
    }
    Log::error("Could not find a closest enemy, its null!");
    return nullptr;
}

float PlayerNavMesh::distanceToTarget() const {
    // The caller must have checked egClosestEnemy. Height counts here, unlike in the NON_STOP test
    // of walkTowardTarget.
    return glm::distance(transform().position(), egClosestEnemy->transform().position());
}

void PlayerNavMesh::update() {
    if (gameStateIs(GameState::Victory)) return;
    // When the target is gone another enemy of the same group takes its place; the search repeats
    // each frame while it finds none.
    if (eg && !egClosestEnemy) egClosestEnemy = GetClosestEnemy();
    const Time& time = engine().time();
    if (slideTimer > kTimerFloor) slideTimer -= time.deltaTime();
    updateProgressBar();
    // Dividing by the time scale undoes slow motion: 0.005 s at scale 0.25 counts as 0.02 s. At
    // scale 0 the timer waits, as there is nothing to divide by.
    if (pushCooldownTimer > kTimerFloor && time.timeScale() > 0)
        pushCooldownTimer -= time.deltaTime() / time.timeScale();

    if (!ac || ac->MyState != PlayerState::WALKING) return;
    lastNonZeroSpeed = nma ? glm::length(nma->velocity()) : 0;
    applyFloorSpeed();
}

void PlayerNavMesh::updateProgressBar() {
    if (!gameStateIs(GameState::GamePlay) || !egClosestEnemy || !ProgressBar::Instance) return;
    if (ac && ac->MyState == PlayerState::SLICING) return;
    if (initialEgAmmount == 0 || initialDistanceToGroup == 0) return;
    const float n = float(initialEgAmmount);
    const float remaining = float(egs.size());
    // Finished groups fill equal shares and the current one adds the part of the way covered: 4
    // groups, 3 left and half the distance to go give 1 - (0.5 / 4 + 2 / 4) = 0.375.
    const float fill =
        1 - ((distanceToTarget() / initialDistanceToGroup) / n + (remaining - 1) / n);
    ProgressBar::Instance->ChangeProgressFill(fill);
}

void PlayerNavMesh::applyFloorSpeed() {
    // Probed anew each walking frame, so stepping off a FlashFloor brings the starting values back
    // without any event.
    const auto floor = probeVertical(transform(), kFloorProbeReach, mask);
    const bool flash = floor && floor->object->compareTag("FlashFloor");
    if (nma) {
        nma->speed = flash ? kFlashSpeed : originalSpeed;
        nma->acceleration = flash ? kFlashAcceleration : oriingalAcceleration;
        nma->angularSpeed = flash ? kFlashAngularSpeed : oriingalAngular;
    }
    if (playerAnim && playerAnim->anim) playerAnim->anim->speed = flash ? kFlashAnimationSpeed : 1;
}

void PlayerNavMesh::lateUpdate() {
    if (gameStateIs(GameState::Victory)) return;
    EnemyGroup* group = eg.get();
    NavMeshAgent* agent = nma.get();
    const bool agentWalks = agent && agent->isActiveAndEnabled() &&
                            (agent->isOnNavMesh() || agent->isOnOffMeshLink()) &&
                            !agent->isStopped();
    // Once walkTowardTarget has stopped the agent, later frames go to faceTarget instead. A
    // pingPong group is faced, not walked to.
    if (group && !group->pingPong && agentWalks) {
        walkTowardTarget();
        return;
    }
    faceTarget();
}

void PlayerNavMesh::walkTowardTarget() {
    if (!gameStateIs(GameState::GamePlay)) return;
    EnemyGroup* group = eg.get();
    if (!egClosestEnemy) egClosestEnemy = GetClosestEnemy();
    if (!egClosestEnemy) return;

    const bool nonStop = group->egState == EnemyGroupStates::NON_STOP;
    if (distanceToTarget() > kStopDistance) {
        if (playerAnim) playerAnim->SetWalking(glm::length(nma->velocity()));
        // Off the navmesh the ninja stands still until it is back on; nothing else to do.
        (void)nma->setDestination(egClosestEnemy->transform().position());
    } else if (!nonStop) {
        if (playerAnim) playerAnim->SetWalking(0);
        nma->setStopped(true);
        nma->setVelocity(glm::vec3(0));
    }

    if (!nonStop) return;
    glm::vec3 offset = egClosestEnemy->transform().position() - transform().position();
    // Height is left out, so a target set higher or lower than the ninja still counts as reached.
    offset.y = 0;
    if (glm::length(offset) < kStopDistance) {
        // This can replace eg and the target, so nothing after it may rely on the old ones.
        IncrementEnemyGroup(group);
        if (cameraController) cameraController->SwitchToWalkingCam(false);
    }
}

void PlayerNavMesh::faceTarget() {
    if (!egClosestEnemy) return;
    // A pingPong group is faced from any distance, since the ninja does not walk to it.
    const bool near = distanceToTarget() < kFaceDistance || (eg && eg->pingPong);
    const bool idleState =
        ac && (ac->MyState == PlayerState::WALKING || ac->MyState == PlayerState::DISABLED);
    if (!near || !idleState) return;

    if (playerAnim) playerAnim->SetWalking(0);
    if (NavMeshAgent* agent = nma.get()) {
        agent->setVelocity(glm::vec3(0));
        if (agent->isOnNavMesh()) agent->setStopped(true);
    }
    const glm::vec3 toTarget = egClosestEnemy->transform().position() - transform().position();
    // A zero vector has no direction, and normalizing it would divide by 0.
    if (glm::length(toTarget) < 1e-6f) return;
    // At 3 radians a second, a frame of 0.02 s turns by at most 0.06, about 3.4 degrees.
    const float step = kTurnRadiansPerSecond * engine().time().deltaTime();
    const glm::vec3 facing = rotateTowards(transform().forward(), glm::normalize(toTarget), step);
    const glm::vec3 euler = transform().eulerAngles();
    // Only the heading is replaced, so a target higher or lower does not tilt the ninja.
    transform().setEulerAngles({euler.x, headingOf(facing), euler.z});
}

void PlayerNavMesh::onTriggerEnter(Collider& other) {
    if (!ac || ac->MyState != PlayerState::WALKING) return;
    // The timer must be below 0, about a second after the last slide, so triggers close together
    // do not restart the animation.
    if (!other.object().compareTag("slideUnder") || slideTimer >= 0) return;
    slideTimer = kSlideCooldown;
    if (playerAnim) playerAnim->UpdateAnimState(playerAnim->slide);
}

void PlayerNavMesh::ActivatePlayerNevmesh(bool status) {
    NavMeshAgent* agent = nma.get();
    // A call that changes nothing ends here, so asking for an agent that is already on does not
    // release it from a stop or reset its speed.
    if (!agent || agent->enabled() == status) return;
    agent->setEnabled(status);
    if (!status) return;
    agent->setStopped(false);
    agent->speed = originalSpeed;
}

SceneObject* PlayerNavMesh::WhatAmIStandingOn() {
    // Looks at all layers and further than applyFloorSpeed does, so the result need not be floor.
    // Null when nothing is in reach.
    const auto hit = probeVertical(transform(), kStandingOnReach, LayerMask::all());
    return hit ? hit->object : nullptr;
}

void PlayerNavMesh::CleanUp() {
    if (playerAnim) playerAnim->UpdateAnimState(playerAnim->celebration);
    // In Victory update returns early, so applyFloorSpeed does not put the walking speed back.
    if (nma) nma->speed = 0;
}

void PlayerNavMesh::EnableCapturedCalloutObj() {
    if (capturedCalloutPanelObj) capturedCalloutPanelObj->setActive(true);
}

void PlayerNavMesh::HandleLinkStart() {
    if (nma) nma->speed = originalSpeed / kLinkSpeedDivisor;
    if (playerAnim) playerAnim->UpdateAnimState(playerAnim->jump);
    if (audioSword) audioSword->PlayWalk(false);
}

void PlayerNavMesh::HandleLinkEnd() {
    // Reverses HandleLinkStart: the speed it divided by 10 and the walking sound it switched off
    // both come back.
    if (nma) nma->speed = originalSpeed;
    if (playerAnim) playerAnim->UpdateAnimState(playerAnim->landed);
    if (audioSword) audioSword->PlayWalk(true);
}

BW_REFLECT(PlayerNavMesh) {
    // The names are plain strings, so renaming a member in C++ leaves the registered name as it
    // was.
    type.field("nma", &PlayerNavMesh::nma)
        .field("capturedCalloutPanelObj", &PlayerNavMesh::capturedCalloutPanelObj)
        .operation("CleanUp", &PlayerNavMesh::CleanUp)
        .operation("EnableCapturedCalloutObj", &PlayerNavMesh::EnableCapturedCalloutObj)
        .operation("GetPushBack", &PlayerNavMesh::GetPushBack);
}

}  // namespace bw
