/*
 * Checks the life of enemy armour: how many points it starts with, how hits wear it down, what its
 * display shows, and what happens when it breaks. The fixture builds armoured bodies below a
 * group, and the tests hit them directly through takeDamage, without any slicing. A break takes
 * effect in two steps: shield, pieces and hostage react within the call, while the armour and its
 * display leave at the end of the frame. Several tests depend on that gap, so where they run a
 * frame matters.
 */
#include "game/enemies/enemy_armour.h"

#include <string>

#include "engine/physics/primitive_colliders.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/saved_keys.h"
#include "game/enemies/armour_piece.h"
#include "game/enemies/combat_fixture.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/hostage.h"
#include "game/enemies/shield_effect.h"
#include "game/ui/win_screen.h"

namespace bw::test {
namespace {

// An armoured enemy in a group: a capsule body with two worn pieces, a shield and a display.
class Armour : public CombatTest {
protected:
    EnemyGroup& makeGroup() {
        SceneObject* o = world().createObject("Group");
        return *o->addComponent<EnemyGroup>();
    }
    EnemyArmour& makeArmour(EnemyGroup& group, const std::string& name = "Knight") {
        // The build scope lives until the function returns, so the shield, pieces, text and bar
        // are all wired up inside it.
        World::BuildScope build(world());
        SceneObject* body = world().createObject(name, &group.transform());
        body->addComponent<CapsuleCollider>();
        SceneObject* bubble = world().createObject("Shield", &body->transform());
        body->addComponent<ShieldEffect>()->shield = bubble;
        auto* armour = body->addComponent<EnemyArmour>();
        for (const char* piece : {"Helmet", "Plate"})
            armour->armourPieces.push_back(
                world().createObject(piece, &body->transform())->addComponent<ArmourPiece>());
        // Text and bar share this parent, which lets a test check that the whole display goes when
        // the armour breaks.
        SceneObject* display = world().createObject("Display", &body->transform());
        armour->healthText =
            world().createObject("Text", &display->transform())->addComponent<Text>();
        armour->fillBar =
            world().createObject("Fill", &display->transform())->addComponent<Image>();
        return *armour;
    }
};

// The cases fit 20 + multiplier x (2 x damage + 6 x counter), held between three and six times the
// sword damage, then multiplied by 1.3 and truncated. For damage 20 and counter 3 that is 20 + 40
// + 18 = 78, inside 60..120, and 101.4 becomes 101.
TEST_F(Armour, PointsScaleWithTheLevelAndTheSword) {
    struct Case {
        int damageUpgrade;  // sword damage 5d + 10
        int counter;
        float multiplier;
        int points;
    };
    const Case cases[] = {
        {0, 1, 1, 59},     // 46, within 30..60, x 1.3
        {18, 1, 1, 390},   // damage 100: 226 raised to 300
        {0, 5, 1, 78},     // 70 capped at 60
        {0, 1, 0.5f, 42},  // 33 kept (above 30)
        {0, 1, 0.2f, 39},  // 25 raised to 30
        {2, 3, 1, 101},    // damage 20: 78 within 60..120
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("damage upgrade " + std::to_string(c.damageUpgrade) + ", counter " +
                     std::to_string(c.counter));
        write(keys::damageUpgrade, c.damageUpgrade);
        write(keys::firebaseLevelCounter, c.counter);
        EXPECT_EQ(EnemyArmour::pointsFor(c.multiplier, {}), c.points);
    }
    // The last case left other values behind; these bring back the base of 46 for the two checks
    // below.
    write(keys::damageUpgrade, 0);
    write(keys::firebaseLevelCounter, 1);
    // Truncation comes after the factor of five: 46 x 1.3 x 5 = 299, whereas five times the
    // truncated 59 would give 295.
    EXPECT_EQ(EnemyArmour::pointsFor(1, {.boss = true}), 299) << "boss armour: five times";
    EXPECT_EQ(EnemyArmour::pointsFor(1, {.tutorial = true}), 39) << "the tutorial's 30";
}

TEST_F(Armour, SixCutsBreakItOnceAndThePiecesFlyOff) {
    EnemyGroup& group = makeGroup();
    EnemyArmour& armour = makeArmour(group);
    frames(1);
    ASSERT_EQ(armour.pointsLeft(), 59);
    EXPECT_EQ(armour.healthText->text, "59/59");
    EXPECT_FLOAT_EQ(armour.object().getComponent<CapsuleCollider>()->radius, 1.0f)
        << "doubled to be easier to hit";

    // Refs turn false once their object is gone, so they can be tested after the break, when plain
    // references to the armour may no longer be used.
    Ref<EnemyArmour> alive = &armour;
    Ref<ShieldEffect> shield = armour.object().getComponent<ShieldEffect>();
    Ref<SceneObject> helmet = &armour.armourPieces[0]->object();
    Ref<SceneObject> display = armour.healthText->object().parentObject();
    EXPECT_FALSE(armour.takeDamage(0, true)) << "a hit of 0 changes nothing";
    EXPECT_EQ(armour.pointsLeft(), 59);
    // Five cuts of 10 take 59 down to 9 without a break; the sixth uses up the rest, and that call
    // alone returns true.
    for (int cut = 1; cut <= 5; ++cut) EXPECT_FALSE(armour.takeDamage(10, true)) << cut;
    EXPECT_EQ(armour.healthText->text, "9/59");
    EXPECT_FLOAT_EQ(armour.fillBar->fillAmount, 9.0f / 59);
    EXPECT_TRUE(armour.takeDamage(10, true));
    // Broken armour stays broken: a second hit is no second break.
    EXPECT_FALSE(armour.takeDamage(10, true));
    EXPECT_FALSE(shield->isUp());
    EXPECT_EQ(helmet->parentObject(), nullptr) << "pieces come off";
    // Until this frame ends the broken armour still exists, which is why the second hit above
    // could be made on it.
    frames(1);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(display);
    EXPECT_TRUE(helmet);
    realSeconds(1.1f);
    EXPECT_FALSE(helmet) << "a flying piece is gone after a second";
}

// Full armour is green, 0.64 of it is orange and 0.32 is red, so one colour limit lies between 1
// and 0.64 and the other between 0.64 and 0.32.
TEST_F(Armour, BarColourFollowsThePointsLeft) {
    EnemyGroup& group = makeGroup();
    EnemyArmour& armour = makeArmour(group);
    frames(1);
    const glm::vec4 green{118 / 255.f, 249 / 255.f, 87 / 255.f, 1};
    const glm::vec4 orange{241 / 255.f, 165 / 255.f, 59 / 255.f, 1};
    const glm::vec4 red{219 / 255.f, 84 / 255.f, 78 / 255.f, 1};
    EXPECT_EQ(armour.fillBar->colour, green);
    armour.takeDamage(21, false);  // 38 of 59: 0.64
    EXPECT_EQ(armour.fillBar->colour, orange);
    armour.takeDamage(19, false);  // 19 of 59: 0.32
    EXPECT_EQ(armour.fillBar->colour, red);
}

TEST_F(Armour, FlyingChunkStunsOnlyAFreshArmour) {
    EnemyGroup& group = makeGroup();
    EnemyArmour& armour = makeArmour(group);
    frames(1);
    armour.onHitByFlyingPiece();
    // A chunk takes a fortieth in whole numbers: 59 / 40 is 1, which leaves 58.
    EXPECT_EQ(armour.pointsLeft(), 59 - 59 / 40);
    // 58 - 20 leaves 38 of 59, or 64 %, which is under the 70 % limit.
    armour.takeDamage(20, false);
    const int worn = armour.pointsLeft();
    armour.onHitByFlyingPiece();
    EXPECT_EQ(armour.pointsLeft(), worn) << "below 70 % a chunk does nothing";
}

TEST_F(Armour, BreakingTheSecondToLastArmourFreesTheHostage) {
    EnemyGroup& group = makeGroup();
    EnemyArmour* armours[] = {&makeArmour(group, "K1"), &makeArmour(group, "K2"),
                              &makeArmour(group, "K3")};
    SceneObject* captive = world().createObject("Captive", &group.transform());
    SceneObject* part = world().createObject("Captive Body", &captive->transform());
    // The layer is set on a child of the hostage, so the check also shows that freeing reaches the
    // objects below it.
    part->setLayer(7);
    captive->addComponent<Hostage>();
    frames(1);
    armours[0]->takeDamage(1000, true);
    frames(1);
    EXPECT_EQ(part->layer(), 7) << "two armours are left";
    // No frame runs between this hit and the check: the hostage is freed inside the call that
    // breaks the armour.
    armours[1]->takeDamage(1000, true);
    EXPECT_EQ(part->layer(), 0) << "freed: no longer hittable";
}

// At the second break the first armour is still present in the group, so freeing the hostage
// cannot depend on broken armours having left it.
TEST_F(Armour, OneStrokeThatBreaksEveryArmourOfTheGroupFreesTheHostage) {
    EnemyGroup& group = makeGroup();
    EnemyArmour* armours[] = {&makeArmour(group, "K1"), &makeArmour(group, "K2"),
                              &makeArmour(group, "K3")};
    Hostage* captive = world().createObject("Captive", &group.transform())->addComponent<Hostage>();
    frames(1);
    // Broken armours leave only at the end of the frame.
    for (EnemyArmour* armour : armours) armour->takeDamage(1000, true);
    EXPECT_TRUE(captive->isFreed());
}

TEST_F(Armour, AFreedHostageIsPaidForOnceThoughTheLastArmourBreaksAfter) {
    play("combat_level");  // the banners that pay for a saved hostage, and the coin count
    EnemyGroup& group = makeGroup();
    EnemyArmour* armours[] = {&makeArmour(group, "K1"), &makeArmour(group, "K2"),
                              &makeArmour(group, "K3")};
    Hostage* captive = world().createObject("Captive", &group.transform())->addComponent<Hostage>();
    frames(1);
    int paid[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The count is read right before and right after the hit, so coins that arrive during the
        // frame in between are not credited to a break.
        const int before = WinScreen::instance->levelCoins();
        armours[i]->takeDamage(100000, true);
        paid[i] = WinScreen::instance->levelCoins() - before;
        frames(1);
    }
    EXPECT_TRUE(captive->isFreed());
    EXPECT_GT(paid[1], paid[0]) << "the second break frees and pays for the hostage";
    EXPECT_EQ(paid[2], paid[0]) << "the third pays for its own pieces only";
}

}  // namespace
}  // namespace bw::test
