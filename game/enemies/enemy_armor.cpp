/*
 * Gives an enemy's armour its hit points, shows them as text and a bar, and takes it apart when
 * they run out. Points are worked out once at start from the player's damage and level counter,
 * and that first value stays as the reference for the bar. Damage goes through TakeDamage, which
 * plays a stun, lowers the points and, at zero, runs the breaking steps. Those free a hostage if
 * few armours remain, drop the shield, throw off the pieces with a cash reward, and finally remove
 * this component.
 */
#include "game/enemies/enemy_armor.h"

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
#include "game/core/saved_keys.h"
#include "game/enemies/armor_peice.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/hostage.h"
#include "game/enemies/hostage_situation.h"
#include "game/enemies/shield_effect.h"
#include "game/player/attack_controller.h"
#include "game/player/player_nav_mesh.h"
#include "game/progression/z_newest_upgrade_system.h"
#include "game/tutorials/tutorial_one.h"
#include "game/ui/clarity_showcases_ui.h"
#include "game/ui/health_bar_colour.h"

namespace bw {

namespace {

constexpr float kGrowOnStart = 2;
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
constexpr float kPieceSideForce = 50000;
constexpr float kPieceLifeSeconds = 1;
constexpr int kPieceRewardDivisor = 30;
constexpr int kArmourPieceLayer = 9;

bool bossLevel() {
    return GameManager::Instance && GameManager::Instance->isBoss;
}

bool chainsaw() {
    return GameManager::Instance && GameManager::Instance->isChainsaw;
}

}  // namespace

int EnemyArmor::PointsFor(float multiplier, bool boss, bool tutorial) {
    const int damage = Z_NewestUpgradeSystem::GetCurrentDamage();
    const float counter = float(read(keys::firebaseLevelCounter));
    int h = int(multiplier * (counter * 6 + 20) + 2.0f * float(damage));
    // Keeps the points between 3 and 6 times the player's damage, before the later factors. With
    // multiplier 1, counter 5 and damage 10, the sum is 50 + 20 = 70, the cap makes it 60, and the
    // boost gives 78. For a boss it is 60 * 5 * 1.3 = 390.
    h = std::max(std::min(h, 6 * damage), 3 * damage);
    // The tutorial value replaces the clamped one, so the player's damage has no effect on it; the
    // boss factor and boost still apply.
    if (tutorial) h = kTutorialPoints;
    if (boss) h *= kBossPointsFactor;
    return int(float(h) * kPointsBoost);
}

void EnemyArmor::awake() {
    ec = object().getComponentInParent<EnemyController>();
    eg = object().getComponentInParent<EnemyGroup>();
    // Pieces listed in the template win; the children are searched only when that list is empty.
    if (armourPeices.empty())
        for (ArmorPeice* piece : object().getComponentsInChildren<ArmorPeice>(true))
            armourPeices.push_back(piece);
}

void EnemyArmor::start() {
    ChangeColSize(kGrowOnStart);
    SetUpMyHealth();
    // The starting value must be copied after the points are set and before showPoints, which
    // divides by it.
    initHealth = healthPoints;
    showPoints();
    if (!ec) return;
    // Tougher armour walks faster up to a cap: multiplier 1 gives 1 - 0.25 = 0.75 times the speed,
    // and 2 gives 1.28 - 0.25 = 1.03. Boss levels use a flat 0.95.
    if (auto* anim = ec->object().getComponentInChildren<Animator>())
        anim->speed *= bossLevel() ? kBossLevelAnimSpeed
                                   : std::min(healthMultiplier, kAnimSpeedCap) - kArmouredSlowDown;
}

void EnemyArmor::SetUpMyHealth() {
    const bool tutorial = object().world().findComponent<TutorialOne>() != nullptr;
    healthPoints = PointsFor(healthMultiplier, bossLevel() || isABoss, tutorial);
}

void EnemyArmor::SetUpFillColor() {
    if (!fillBar) return;
    const float ratio = initHealth > 0 ? float(healthPoints) / float(initHealth) : 0;
    fillBar->color = healthBarColour(ratio);
}

void EnemyArmor::showPoints() {
    if (armorTxt) armorTxt->text = std::to_string(healthPoints) + "/" + std::to_string(initHealth);
    if (fillBar) fillBar->fillAmount = initHealth > 0 ? float(healthPoints) / float(initHealth) : 0;
    SetUpFillColor();
}

// Scales the first collider found, in the order capsule, sphere, box. A shrink happens once and
// then blocks every later change, growth included, while growing may be repeated before that.
// Armour in a boss group keeps its size.
void EnemyArmor::ChangeColSize(float m) {
    if (decreasedCol || (eg && eg->isBoss)) return;
    if (m < 1) decreasedCol = true;
    if (auto* capsule = object().getComponent<CapsuleCollider>()) {
        capsule->radius *= m;
        capsule->height *= m;
    } else if (auto* sphere = object().getComponent<SphereCollider>()) {
        sphere->radius *= m;
    } else if (auto* box = object().getComponent<BoxCollider>()) {
        box->size *= m;
    }
}

// Returns true just for the hit that breaks the armour, so a caller can act on the break once.
bool EnemyArmor::TakeDamage(int amount, bool chainedStun) {
    // Broken armour stays broken: no second reward and no second forced cut.
    if (broken_ || healthPoints <= 0) return false;
    auto* ac = object().world().findComponent<AttackController>();
    if (ec) {
        if (auto* anim = ec->object().getComponentInChildren<Animator>()) {
            // A chained stun plays only when the ninja is fighting this enemy's group. Other hits
            // use the walking stun, which throwers skip.
            if (chainedStun && ac && eg && ac->myCurrentGroup == eg.get())
                anim->play("STUN");
            else if (!chainedStun && !ec->thrower)
                anim->play("WALKING_STUN");
        }
    }
    // Twice the remaining points breaks the armour in one chained hit whatever the amount: 60
    // points take 120 and end at 0.
    const int damage = chainedStun && chainsaw() ? 2 * healthPoints : amount;
    healthPoints = std::max(healthPoints - damage, 0);
    // Runs before breakArmour, which removes the parent object of the points text.
    showPoints();
    if (healthPoints > 0) return false;
    breakArmour();
    return true;
}

void EnemyArmor::breakArmour() {
    broken_ = true;
    if (auto* renderer = object().getComponent<Renderer>()) {
        Material& look = renderer->material();
        look.setFloat(MaterialProperty::Outline, 0);
        look.setFloat(MaterialProperty::Offset1, 100);
    }
    World& world = object().world();
    if (auto* tutorial = world.findComponent<TutorialOne>())
        tutorial->blockingWithTimeScale = false;
    if (eg && eg->object().getComponentsInChildren<EnemyArmor>().size() <=
                  size_t(kHostageFreedAtArmours)) {
        if (auto* runner = eg->object().getComponentInChildren<HostageSituation>())
            runner->RunAway();
        if (auto* captive = eg->object().getComponentInChildren<Hostage>()) captive->PlayHappy();
    }
    if (auto* shield = object().getComponentInParent<ShieldEffect>()) shield->SwitchOff();
    if (armorTxt && armorTxt->object().parentObject())
        world.remove(armorTxt->object().parentObject());

    // Pieces fly sideways to the route; without a nav mesh the world's x axis stands in.
    const glm::vec3 routeRight =
        PlayerNavMesh::Instance ? PlayerNavMesh::Instance->transform().right() : glm::vec3(1, 0, 0);
    float side = engine().random().range(0, 2) == 0 ? -1.0f : 1.0f;
    // The reward is per piece: an average price of 900 pays 30 for each one thrown off.
    const int reward = Z_NewestUpgradeSystem::GetAvaragePrice() / kPieceRewardDivisor;
    for (const Ref<ArmorPeice>& piece : armourPeices) {
        if (!piece || !piece->object().activeInHierarchy()) continue;
        SceneObject& part = piece->object();
        auto* body = part.getComponent<Rigidbody>();
        if (!body) body = part.addComponent<Rigidbody>();
        // With the chainsaw the pieces stay attached and get a body, a layer and the "Enemy" tag.
        // They are not thrown, timed for removal or paid for here.
        if (chainsaw()) {
            part.setLayer(kArmourPieceLayer);
            part.tag = "Enemy";
            continue;
        }
        // Detached first, so the piece no longer follows the enemy while it flies.
        part.transform().setParent(nullptr);
        part.setLayer(0);
        if (auto* shape = part.getComponent<Collider>()) world.remove(shape);
        body->mass = 1;
        body->addForce(routeRight * (side * kPieceSideForce));
        // Each thrown piece flips the side, so they spread both ways from a random first side.
        side = -side;
        Ref<SceneObject> flying = &part;
        // The timer is started on the piece because this component is removed at the end of the
        // method. The Ref covers a piece that disappears earlier.
        piece->invoke(
            [flying] {
                if (flying) flying->world().remove(flying.get());
            },
            kPieceLifeSeconds);
        if (ClarityShowcasesUI::Instance)
            if (Camera* camera = Camera::main())
                ClarityShowcasesUI::Instance->CashReward(
                    glm::vec2(camera->worldToScreenPoint(part.transform().position())), reward);
    }
    // Comes last, since the steps above still use this component's object and piece list.
    world.remove(this);
}

// Only armour above 70% of its starting points reacts. With 80 of 100 left it loses 80 / 40 = 2;
// below 40 points the division gives 0 and just the stun plays. A fortieth of the points can never
// break the armour.
void EnemyArmor::DeathChunkStun() {
    if (healthPoints > int(float(initHealth) * kChunkStunThreshold))
        TakeDamage(healthPoints / kChunkStunDivisor, false);
}

BW_REFLECT(EnemyArmor) {
    type.field("healthMultiplier", &EnemyArmor::healthMultiplier)
        .field("isABoss", &EnemyArmor::isABoss)
        .field("armourPeices", &EnemyArmor::armourPeices)
        .field("armorTxt", &EnemyArmor::armorTxt)
        .field("fillBar", &EnemyArmor::fillBar)
        .operation("DeathChunkStun", &EnemyArmor::DeathChunkStun);
}

}  // namespace bw
