/*
 * Gives an armoured enemy a pool of points, shows it as text and a bar, and takes the armour apart
 * once the pool is empty. At start the pool is worked out from the level counter and the sword's
 * damage and kept as the full value the bar is measured against. Hits go through takeDamage, which
 * plays a stun, subtracts, redraws and, on the last point, calls breakArmour. That step ends by
 * removing this component and must run only once, which broken_ guards.
 */
#include "game/enemies/enemy_armour.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/layers.h"
#include "game/core/saved_keys.h"
#include "game/enemies/armour_piece.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/fleeing_hostage.h"
#include "game/enemies/hostage.h"
#include "game/enemies/shield_effect.h"
#include "game/player/attack_controller.h"
#include "game/player/route_walker.h"
#include "game/progression/upgrade_panel.h"
#include "game/tutorials/guided_tutorial.h"
#include "game/ui/health_bar_colour.h"
#include "game/ui/level_banners.h"

namespace bw {

namespace {

constexpr float kGrowOnStart = 2;  // factor on the collider
constexpr int kTutorialPoints = 30;
constexpr int kBossPointsFactor = 5;
constexpr float kPointsBoost = 1.3f;
constexpr float kBossLevelAnimSpeed = 0.95f;
constexpr float kAnimSpeedCap = 1.28f;
constexpr float kArmouredSlowDown = 0.25f;
constexpr float kChunkStunThreshold = 0.7f;
constexpr int kChunkStunDivisor = 40;
// A group frees its hostage when no more than this many armours are left, the breaking one
// included.
constexpr int kHostageFreedAtArmours = 2;
constexpr float kPieceSideForce = 50000;  // newtons

// The group's other armours still unbroken. Broken ones leave at the end of the frame, so a
// stroke that breaks several at once must not count them as standing.
int otherArmoursStanding(EnemyGroup& group, const EnemyArmour& breaking) {
    const auto armours = group.object().getComponentsInChildren<EnemyArmour>();
    return int(std::count_if(armours.begin(), armours.end(), [&](const EnemyArmour* a) {
        return a != &breaking && a->pointsLeft() > 0;
    }));
}
constexpr float kPieceLifeSeconds = 1;
constexpr int kPieceRewardDivisor = 30;

bool bossLevel() {
    return GameManager::instance && GameManager::instance->isBoss;
}

bool chainsaw() {
    return GameManager::instance && GameManager::instance->isChainsaw;
}

}  // namespace

// The raw sum is held between 3 and 6 times the sword's damage, then multiplied by 1.3 and cut to
// a whole number. With multiplier 1, counter 2 and damage 30 the sum is 32 + 60 = 92, within 90 to
// 180, and 119.6 becomes 119. With counter 20 and damage 10 the sum 160 is capped at 60, giving
// 78.
int EnemyArmour::pointsFor(float multiplier, PointsRules rules) {
    const int damage = UpgradePanel::currentDamage();
    const float counter = float(read(keys::firebaseLevelCounter));
    int h = int(multiplier * (counter * 6 + 20) + 2.0f * float(damage));
    h = std::max(std::min(h, 6 * damage), 3 * damage);
    // Both rules follow the range check, so the sword does not affect the tutorial value and a
    // boss can exceed six times the damage: 30 becomes 39 in a tutorial, or 195 for a boss there.
    if (rules.tutorial) h = kTutorialPoints;
    if (rules.boss) h *= kBossPointsFactor;
    return int(float(h) * kPointsBoost);
}

void EnemyArmour::awake() {
    enemyController = object().getComponentInParent<EnemyController>();
    enemyGroup = object().getComponentInParent<EnemyGroup>();
    if (armourPieces.empty())
        for (ArmourPiece* piece : object().getComponentsInChildren<ArmourPiece>(true))
            armourPieces.push_back(piece);
}

void EnemyArmour::start() {
    scaleCollider(kGrowOnStart);
    // resetPoints writes only the points left, so the full value has to be copied from them before
    // showPoints divides by it.
    resetPoints();
    startingPoints_ = pointsLeft_;
    showPoints();
    if (!enemyController) return;
    // The factor multiplies the speed the animator already has. Outside boss levels a health
    // multiplier of 1 gives 0.75, and one of 2 is capped to 1.28 and gives 1.03.
    if (auto* pulse = enemyController->object().getComponentInChildren<Animator>())
        pulse->speed *= bossLevel() ? kBossLevelAnimSpeed
                                    : std::min(healthMultiplier, kAnimSpeedCap) - kArmouredSlowDown;
}

void EnemyArmour::resetPoints() {
    const bool tutorial = object().world().findComponent<GuidedTutorial>() != nullptr;
    pointsLeft_ =
        pointsFor(healthMultiplier, {.boss = bossLevel() || isBoss, .tutorial = tutorial});
}

void EnemyArmour::setPointsLeft(int points) {
    pointsLeft_ = points;
    showPoints();
}

void EnemyArmour::updateFillColour() {
    if (!fillBar) return;
    const float ratio = startingPoints_ > 0 ? float(pointsLeft_) / float(startingPoints_) : 0;
    fillBar->colour = healthBarColour(ratio);
}

void EnemyArmour::showPoints() {
    if (healthText)
        healthText->text = std::to_string(pointsLeft_) + "/" + std::to_string(startingPoints_);
    if (fillBar)
        fillBar->fillAmount = startingPoints_ > 0 ? float(pointsLeft_) / float(startingPoints_) : 0;
    updateFillColour();
}

// The first factor below 1 sets colliderShrunk, and while that is set further calls do nothing, so
// shrinking does not add up. Armour in a boss group keeps its size.
void EnemyArmour::scaleCollider(float m) {
    if (colliderShrunk || (enemyGroup && enemyGroup->isBoss)) return;
    if (m < 1) colliderShrunk = true;
    if (auto* capsule = object().getComponent<CapsuleCollider>()) {
        capsule->radius *= m;
        capsule->height *= m;
    } else if (auto* sphere = object().getComponent<SphereCollider>()) {
        sphere->radius *= m;
    } else if (auto* box = object().getComponent<BoxCollider>()) {
        box->size *= m;
    }
}

bool EnemyArmour::takeDamage(int amount, bool chainedStun) {
    // Broken armour stays broken: no second reward and no second forced cut.
    if (broken_ || pointsLeft_ <= 0) return false;
    auto* attackController = object().world().findComponent<AttackController>();
    if (enemyController) {
        if (auto* pulse = enemyController->object().getComponentInChildren<Animator>()) {
            if (chainedStun && attackController && enemyGroup &&
                attackController->attackedGroup == enemyGroup.get())
                pulse->play("STUN");
            else if (!chainedStun && !enemyController->thrower)
                pulse->play("WALKING_STUN");
        }
    }
    // A chained hit with the chainsaw asks for twice what is left, so it breaks the armour in one
    // go whatever the amount says.
    const int damage = chainedStun && chainsaw() ? 2 * pointsLeft_ : amount;
    pointsLeft_ = std::max(pointsLeft_ - damage, 0);
    showPoints();
    if (pointsLeft_ > 0) return false;
    breakArmour();
    return true;
}

void EnemyArmour::breakArmour() {
    broken_ = true;
    if (auto* renderer = object().getComponent<Renderer>()) {
        Material& look = renderer->material();
        look.setFloat(MaterialProperty::Outline, 0);
        look.setFloat(MaterialProperty::Offset1, 100);
    }
    World& world = object().world();
    // The breaking armour is added back as one. With three armours the first break sees two
    // others, 3 is above 2 and nothing happens; the second sees one other and frees the hostage.
    if (enemyGroup && otherArmoursStanding(*enemyGroup, *this) + 1 <= kHostageFreedAtArmours) {
        if (auto* runner = enemyGroup->object().getComponentInChildren<FleeingHostage>())
            runner->runAway();
        if (auto* captive = enemyGroup->object().getComponentInChildren<Hostage>())
            captive->playHappy();
    }
    if (auto* shield = object().getComponentInParent<ShieldEffect>()) shield->switchOff();
    if (healthText && healthText->object().parentObject())
        world.remove(healthText->object().parentObject());

    const glm::vec3 routeRight =
        RouteWalker::instance ? RouteWalker::instance->transform().right() : glm::vec3(1, 0, 0);
    float side = engine().random().range(0, 2) == 0 ? -1.0f : 1.0f;
    const int reward = UpgradePanel::averagePrice() / kPieceRewardDivisor;
    for (const Ref<ArmourPiece>& piece : armourPieces) {
        if (!piece || !piece->object().activeInHierarchy()) continue;
        SceneObject& part = piece->object();
        auto* body = part.getComponent<Rigidbody>();
        if (!body) body = part.addComponent<Rigidbody>();
        // With the chainsaw the pieces stay attached, take the armoured layer and the enemy tag,
        // and skip the push, the timed removal and the coin.
        if (chainsaw()) {
            part.setLayer(layers::kArmoured);
            part.tag = "Enemy";
            continue;
        }
        part.transform().setParent(nullptr);
        part.setLayer(layers::kUnhittable);
        if (auto* shape = part.getComponent<Collider>()) world.remove(shape);
        body->mass = 1;
        body->addForce(routeRight * (side * kPieceSideForce));
        side = -side;
        // The timer holds a Ref instead of the plain reference, because the object may be gone
        // before the second is over.
        Ref<SceneObject> flying = &part;
        piece->invoke(
            [flying] {
                if (flying) flying->world().remove(flying.get());
            },
            kPieceLifeSeconds);
        if (LevelBanners::instance)
            if (Camera* camera = Camera::main())
                LevelBanners::instance->flyRewardCoin(
                    glm::vec2(camera->worldToScreenPoint(part.transform().position())), reward);
    }
    world.remove(this);
}

// Only armour above 70% of its full points is hurt, and by a fortieth of what is left, so flying
// pieces alone cannot break it. At 100 of 100 a hit takes 2; below 40 points the division gives 0
// and the hit can only play the stun.
void EnemyArmour::onHitByFlyingPiece() {
    if (pointsLeft_ > int(float(startingPoints_) * kChunkStunThreshold))
        takeDamage(pointsLeft_ / kChunkStunDivisor, false);
}

BW_REFLECT(EnemyArmour) {
    BW_FIELD(healthMultiplier);
    BW_FIELD(isBoss);
    BW_FIELD(armourPieces);
    BW_FIELD(healthText);
    BW_FIELD(fillBar);
    BW_OPERATION(onHitByFlyingPiece);
}

}  // namespace bw
