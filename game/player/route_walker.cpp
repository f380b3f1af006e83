/*
 * Leads the ninja through the enemy groups, held in groupsLeft in index order, and declares
 * victory when none is left. advanceRoute takes a finished group off the list, brings up the next
 * and picks the enemy to walk to. Each frame update renews a lost target, runs the timers and sets
 * the speed for the floor, then lateUpdate either walks toward the target or stands and turns to
 * it. Reaching its target finishes a NonStop group here; other groups wait for a call to
 * advanceRoute. The attack controller's state decides when floor speed, slides and turning apply.
 */
#include "game/player/route_walker.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/core/progress_reporter.h"
#include "game/enemies/armour_piece.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/enemy_weapon.h"
#include "game/enemies/fleeing_hostage.h"
#include "game/enemies/hostage.h"
#include "game/enemies/projectile.h"
#include "game/player/agent_link_mover.h"
#include "game/player/attack_controller.h"
#include "game/player/camera_controller.h"
#include "game/player/enemy_armour_placer.h"
#include "game/player/ground_probe.h"
#include "game/player/player_anim.h"
#include "game/player/player_sounds.h"
#include "game/ui/progress_bar.h"

namespace bw {

namespace {

// Stands in as the start distance of a group that comes up without a target. It must not be 0,
// since updateProgressBar divides by it and gives up on 0.
constexpr float kNoTargetDistance = 1000;
constexpr float kFaceDistance = 9;
constexpr float kTurnRadiansPerSecond = 3;
constexpr float kFloorProbeReach = 5;
constexpr float kStandingOnReach = 8;
constexpr float kSlideCooldown = 1;
// The timers stop counting once they pass this. It has to lie below 0, because a new slide needs
// slideTimer to be negative.
constexpr float kTimerFloor = -1;
constexpr float kFlashSpeed = 20;
constexpr float kFlashAcceleration = 13;
constexpr float kFlashAngularSpeed = 360;
constexpr float kFlashAnimationSpeed = 1.45f;
constexpr float kLinkSpeedDivisor = 10;

bool gameStateIs(GameState state) {
    return GameManager::instance && GameManager::instance->state() == state;
}

// Armour, weapons, projectile parts and hostages are cut too, but the ninja does not walk to them.
bool isRouteTarget(Sliceable& s) {
    SceneObject& o = s.object();
    if (!o.compareTag("Enemy") || o.getComponent<ArmourPiece>() || o.getComponent<EnemyWeapon>())
        return false;
    // Only the direct parent is checked for a projectile, while the hostage tests below search
    // further up.
    SceneObject* parent = o.parentObject();
    if (parent && parent->getComponent<Projectile>()) return false;
    return !o.getComponentInParent<Hostage>() && !o.getComponentInParent<FleeingHostage>();
}

bool sendsMiniLevelEvents() {
    return ProgressReporter::instance && !(GameManager::instance && GameManager::instance->isBoss);
}

// The heading (degrees about up) of a direction.
float headingOf(const glm::vec3& direction) {
    // The arguments are x before z, so straight along +z is 0 degrees and along +x is 90.
    return glm::degrees(std::atan2(direction.x, direction.z));
}

// `from` turned toward `to` by at most `maxRadians`.
glm::vec3 rotateTowards(const glm::vec3& from, const glm::vec3& to, float maxRadians) {
    // Both vectors must have unit length. Rounding can still push the dot product slightly past 1,
    // where acos would give NaN, hence the clamp.
    const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    if (angle <= maxRadians || angle < 1e-6f) return to;
    glm::vec3 axis = glm::cross(from, to);
    // Opposite directions have no cross product to turn about, so a half turn goes round the up
    // axis.
    if (glm::length(axis) < 1e-6f) axis = kUp;
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * from;
}

}  // namespace

void RouteWalker::awake() {
    // The first walker stays. A second one leaves before it subscribes to anything, and onRemove
    // clears `instance` only for its holder.
    if (instance && instance.get() != this) {
        object().world().remove(this);
        return;
    }
    instance = this;
    World& world = object().world();
    playerAnim = object().getComponent<PlayerAnim>();
    if (!playerAnim) playerAnim = world.findComponent<PlayerAnim>();
    if (!navAgent) navAgent = object().getComponent<NavMeshAgent>();
    attackController = object().getComponent<AttackController>();
    if (!attackController) attackController = world.findComponent<AttackController>();
    playerSounds = object().getComponent<PlayerSounds>();
    if (!playerSounds) playerSounds = world.findComponent<PlayerSounds>();
    cameraController = world.findComponent<CameraController>();
    agentLinkMover = object().getComponent<AgentLinkMover>();

    std::vector<EnemyGroup*> groups = world.findComponents<EnemyGroup>();
    // Groups that share an index keep the order in which the world returned them.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const EnemyGroup* a, const EnemyGroup* b) { return a->index < b->index; });
    groupsLeft.assign(groups.begin(), groups.end());
    groupsAtStart = int(groupsLeft.size());
    if (auto* armour = world.findComponent<EnemyArmourPlacer>()) armour->setUpForScene();

    if (agentLinkMover) {
        // The callbacks capture this walker, so the tokens are kept for onRemove to detach them.
        linkStartToken_ = agentLinkMover->onLinkStart.add([this] { handleLinkStart(); });
        linkEndToken_ = agentLinkMover->onLinkEnd.add([this] { handleLinkEnd(); });
    }
}

void RouteWalker::onRemove() {
    if (AgentLinkMover* mover = agentLinkMover.get()) {
        mover->onLinkStart.remove(linkStartToken_);
        mover->onLinkEnd.remove(linkEndToken_);
    }
    if (instance.get() == this) instance = nullptr;
}

void RouteWalker::start() {
    mask = LayerMask::fromNames({"Floor"});
    if (navAgent) {
        // These are the normal values that applyFloorSpeed, setAgentActive and handleLinkEnd go
        // back to, so they are read before anything here changes the agent.
        originalSpeed = navAgent->speed;
        originalAcceleration = navAgent->acceleration;
        originalAngularSpeed = navAgent->angularSpeed;
        navAgent->baseOffset = 0;
    }
    if (playerAnim) playerAnim->updateAnimState(playerAnim->walk);
    if (ProgressBar::instance) ProgressBar::instance->placeCheckpoints(int(groupsLeft.size()));
}

// Counts from 1: with 5 groups at the start and 3 left, the ninja is at group 3.
int RouteWalker::groupNumber() const {
    return groupsAtStart - int(groupsLeft.size()) + 1;
}

bool RouteWalker::routeHolds(const EnemyGroup* group) const {
    return std::any_of(groupsLeft.begin(), groupsLeft.end(),
                       [group](const Ref<EnemyGroup>& g) { return g == group; });
}

// A null `finished` removes nothing and brings up the group at the front, which is how a route can
// begin.
void RouteWalker::advanceRoute(EnemyGroup* finished) {
    if (gameStateIs(GameState::Lose) || gameStateIs(GameState::Victory)) return;
    // A late call for a group already passed (a cut in a finished NON_STOP group) must not
    // finish the group after it.
    if (finished && !routeHolds(finished)) return;
    // Reported before the group is erased, because groupNumber depends on how many are left: the
    // first of 5 is completed as 1, and after the erase the next starts as 2.
    if (finished && sendsMiniLevelEvents())
        ProgressReporter::instance->miniLevelCompleted(groupNumber());
    std::erase_if(groupsLeft,
                  [finished](const Ref<EnemyGroup>& g) { return finished && g == finished; });
    if (!groupsLeft.empty() && sendsMiniLevelEvents())
        ProgressReporter::instance->miniLevelStarted(groupNumber());

    if (groupsLeft.empty()) {
        if (GameManager::instance) GameManager::instance->updateGameState(GameState::Victory);
        // The last group goes back on the list, so that groupNumber still gives its number after
        // victory and not one more.
        if (finished) groupsLeft.push_back(finished);
        return;
    }

    EnemyGroup* group = currentGroup();
    if (!group) return;
    if (group->jumpScare) group->showEnemies(true);
    group->setNext(true);

    targetEnemy = findTargetEnemy();
    if (!targetEnemy) {
        // This fallback takes the first sliceable of any kind, including the armour and hostages
        // that isRouteTarget refuses.
        targetEnemy = group->object().getComponentInChildren<Sliceable>();
        // Said once, when the group comes up; the searches of later frames stay at debug.
        const std::string what = targetEnemy ? "the ninja walks to its first sliceable part"
                                             : "the ninja stands until it is finished another way";
        Log::warning("Group \"" + group->object().name +
                     "\" has no enemy to walk to (a sliceable tagged \"Enemy\" that is no armour, "
                     "weapon, projectile or hostage); " +
                     what);
    }
    initialDistanceToGroup = targetEnemy ? distanceToTarget() : kNoTargetDistance;
}

// Groups that no longer exist are dropped from the front first, which also moves groupNumber on.
// The result is stored in enemyGroup, the group the frame methods work with.
EnemyGroup* RouteWalker::currentGroup() {
    while (!groupsLeft.empty() && !groupsLeft.front()) groupsLeft.erase(groupsLeft.begin());
    enemyGroup = groupsLeft.empty() ? nullptr : groupsLeft.front().get();
    return enemyGroup.get();
}

// Changes only enemyGroup and leaves groupsLeft alone, so the next currentGroup call goes back to
// the front of the list.
void RouteWalker::makeCurrent(EnemyGroup& group) {
    enemyGroup = &group;
}

Sliceable* RouteWalker::findTargetEnemy() {
    if (enemyGroup)
        if (Sliceable* target = targetEnemyOf(*enemyGroup)) {
            targetMissing_ = false;
            return target;
        }
    // The search runs every frame until something turns up; one line says so.
    if (!targetMissing_) Log::debug("Could not find a closest enemy, its null!");
    // Stays set until a search succeeds, which limits the message to one for each time the target
    // goes missing.
    targetMissing_ = true;
    return nullptr;
}

Sliceable* RouteWalker::targetEnemyOf(const EnemyGroup& group) const {
    for (Sliceable* s : group.object().getComponentsInChildren<Sliceable>())
        if (isRouteTarget(*s)) return s;
    return nullptr;
}

void RouteWalker::loseTarget() {
    targetEnemy = nullptr;
}

// The boost lasts only outside the Walking state, as update measures lastWalkingSpeed again on
// each walking frame.
void RouteWalker::boostWarpSpeed(float factor) {
    lastWalkingSpeed *= factor;
}

void RouteWalker::startPushCooldown(float seconds) {
    pushCooldown_ = seconds;
}

// Callers must make sure that targetEnemy is set. The distance includes height.
float RouteWalker::distanceToTarget() const {
    return glm::distance(transform().position(), targetEnemy->transform().position());
}

void RouteWalker::update() {
    if (gameStateIs(GameState::Victory)) return;
    if (enemyGroup && !targetEnemy) targetEnemy = findTargetEnemy();
    const Time& time = engine().time();
    if (slideTimer > kTimerFloor) slideTimer -= time.deltaTime();
    updateProgressBar();
    // Dividing by the time scale turns game time back into real time: at a scale of 0.25 a delta
    // of 0.005 s counts as 0.02 s. At scale 0 the cooldown pauses, which also avoids dividing by
    // zero.
    if (pushCooldown_ > kTimerFloor && time.timeScale() > 0)
        pushCooldown_ -= time.deltaTime() / time.timeScale();

    if (!attackController || attackController->state != PlayerState::Walking) return;
    lastWalkingSpeed = navAgent ? glm::length(navAgent->velocity()) : 0;
    applyFloorSpeed();
}

void RouteWalker::updateProgressBar() {
    if (!gameStateIs(GameState::GamePlay) || !targetEnemy || !ProgressBar::instance) return;
    if (attackController && attackController->state == PlayerState::Slicing) return;
    // Both values are divisors below.
    if (groupsAtStart == 0 || initialDistanceToGroup == 0) return;
    const float n = float(groupsAtStart);
    const float remaining = float(groupsLeft.size());
    // Each group is worth 1/n of the bar. With 4 groups, 3 left and half the way to the target
    // still to go, the fill is 1 - (0.5 / 4 + 2 / 4) = 0.375.
    const float fill =
        1 - ((distanceToTarget() / initialDistanceToGroup) / n + (remaining - 1) / n);
    ProgressBar::instance->setProgress(fill);
}

// Both cases write each value, so stepping off a FlashFloor brings the normal speeds back without
// any memory of having been on one.
void RouteWalker::applyFloorSpeed() {
    const auto floor = probeVertical(transform(), kFloorProbeReach, mask);
    const bool flash = floor && floor->object->compareTag("FlashFloor");
    if (navAgent) {
        navAgent->speed = flash ? kFlashSpeed : originalSpeed;
        navAgent->acceleration = flash ? kFlashAcceleration : originalAcceleration;
        navAgent->angularSpeed = flash ? kFlashAngularSpeed : originalAngularSpeed;
    }
    if (playerAnim && playerAnim->pulse)
        playerAnim->pulse->speed = flash ? kFlashAnimationSpeed : 1;
}

void RouteWalker::lateUpdate() {
    if (gameStateIs(GameState::Victory)) return;
    EnemyGroup* group = enemyGroup.get();
    NavMeshAgent* agent = navAgent.get();
    const bool agentWalks = agent && agent->isActiveAndEnabled() &&
                            (agent->isOnNavMesh() || agent->isOnOffMeshLink()) &&
                            !agent->isStopped();
    // Once walkTowardTarget has stopped the agent, agentWalks is false on the next frame and
    // control passes to faceTarget.
    if (group && !group->enemiesStandStill && agentWalks) {
        walkTowardTarget();
        return;
    }
    faceTarget();
}

void RouteWalker::walkTowardTarget() {
    if (!gameStateIs(GameState::GamePlay)) return;
    EnemyGroup* group = enemyGroup.get();
    if (!targetEnemy) targetEnemy = findTargetEnemy();
    if (!targetEnemy) return;

    const bool nonStop = group->behaviour == EnemyGroupBehaviour::NonStop;
    if (distanceToTarget() > kStopDistance) {
        if (playerAnim) playerAnim->setWalking(glm::length(navAgent->velocity()));
        // Off the navmesh the ninja stands still until it is back on; nothing else to do.
        (void)navAgent->setDestination(targetEnemy->transform().position());
    } else if (!nonStop) {
        if (playerAnim) playerAnim->setWalking(0);
        // Velocity is cleared along with the stop, so the ninja does not glide on. A NonStop group
        // skips this branch and the ninja keeps moving.
        navAgent->setStopped(true);
        navAgent->setVelocity(glm::vec3(0));
    }

    if (!nonStop) return;
    glm::vec3 offset = targetEnemy->transform().position() - transform().position();
    // Height is left out here, unlike in distanceToTarget, so a target above or below the ninja
    // still counts as reached.
    offset.y = 0;
    if (glm::length(offset) < kStopDistance) {
        // This can replace both enemyGroup and targetEnemy, so neither should be assumed unchanged
        // after it.
        advanceRoute(group);
        if (cameraController) cameraController->switchToWalkingCam();
    }
}

void RouteWalker::faceTarget() {
    if (!targetEnemy) return;
    // A group whose enemies stand still is faced from any distance; otherwise the ninja turns only
    // within kFaceDistance.
    const bool near =
        distanceToTarget() < kFaceDistance || (enemyGroup && enemyGroup->enemiesStandStill);
    const bool idleState = attackController && (attackController->state == PlayerState::Walking ||
                                                attackController->state == PlayerState::Disabled);
    if (!near || !idleState) return;

    if (playerAnim) playerAnim->setWalking(0);
    if (NavMeshAgent* agent = navAgent.get()) {
        agent->setVelocity(glm::vec3(0));
        // The velocity is cleared in any case, but the agent is told to stop only while it is on
        // the navmesh.
        if (agent->isOnNavMesh()) agent->setStopped(true);
    }
    const glm::vec3 toTarget = targetEnemy->transform().position() - transform().position();
    // With the target at the same spot there is no direction to normalize.
    if (glm::length(toTarget) < 1e-6f) return;
    // At 3 radians per second, a frame of 0.02 s turns the ninja by up to 0.06 radians, about 3.4
    // degrees.
    const float step = kTurnRadiansPerSecond * engine().time().deltaTime();
    const glm::vec3 facing = rotateTowards(transform().forward(), glm::normalize(toTarget), step);
    const glm::vec3 euler = transform().eulerAngles();
    // Only the heading is taken from the turn; keeping x and z stops a higher or lower target from
    // tilting the ninja.
    transform().setEulerAngles({euler.x, headingOf(facing), euler.z});
}

void RouteWalker::onTriggerEnter(Collider& other) {
    if (!attackController || attackController->state != PlayerState::Walking) return;
    // The timer is set to 1 below and counts down in update, so several slide triggers close
    // together start one slide.
    if (!other.object().compareTag("slideUnder") || slideTimer >= 0) return;
    slideTimer = kSlideCooldown;
    if (playerAnim) playerAnim->updateAnimState(playerAnim->slide);
}

void RouteWalker::setAgentActive(bool status) {
    NavMeshAgent* agent = navAgent.get();
    // Asking for the state the agent already has changes nothing, so its speed and stop flag are
    // reset only on a real switch to enabled.
    if (!agent || agent->enabled() == status) return;
    agent->setEnabled(status);
    if (!status) return;
    agent->setStopped(false);
    agent->speed = originalSpeed;
}

// Probes all layers and reaches further than the floor probe, so the result need not be a floor;
// it is null when nothing is hit.
SceneObject* RouteWalker::standingOn() {
    const auto hit = probeVertical(transform(), kStandingOnReach, LayerMask::all());
    return hit ? hit->object : nullptr;
}

void RouteWalker::cleanUp() {
    if (playerAnim) playerAnim->updateAnimState(playerAnim->celebration);
    if (navAgent) navAgent->speed = 0;
}

void RouteWalker::showCapturedCallout() {
    if (capturedCallout) capturedCallout->setActive(true);
}

// Pairs with handleLinkEnd, which sets the normal speed and turns the walking sound on again after
// the jump.
void RouteWalker::handleLinkStart() {
    if (navAgent) navAgent->speed = originalSpeed / kLinkSpeedDivisor;
    if (playerAnim) playerAnim->updateAnimState(playerAnim->jump);
    if (playerSounds) playerSounds->playWalk(false);
}

void RouteWalker::handleLinkEnd() {
    if (navAgent) navAgent->speed = originalSpeed;
    if (playerAnim) playerAnim->updateAnimState(playerAnim->landed);
    if (playerSounds) playerSounds->playWalk(true);
}

BW_REFLECT(RouteWalker) {
    BW_FIELD(navAgent);
    BW_FIELD(capturedCallout);
    BW_OPERATION(cleanUp);
    BW_OPERATION(showCapturedCallout);
    BW_OPERATION(getPushBack);
}

}  // namespace bw
