/*
 * Checks which enemies get armour when a level is set up. ChooseRange turns the level number into
 * a SingleRange, whose targetEns says how many enemies to armour, and ArmourSetUpManager then
 * switches pieces on. The tests save a level number, load a scene and compare the active pieces
 * through layout(), or build enemies and a manager in code and call the set-up directly.
 */
#include "game/player/armour_set_up_manager.h"

#include <string>
#include <vector>

#include "game/core/saved_keys.h"
#include "game/enemies/armor_peice.h"
#include "game/enemies/combat_fixture.h"
#include "game/enemies/enemy_armor.h"
#include "game/player/projectile_manager_range.h"

namespace bw::test {
namespace {

class ArmourPlacement : public CombatTest {
protected:
    // Each armour of the scene (by its object's name) with the names of its worn pieces.
    std::vector<std::string> layout() {
        std::vector<std::string> out;
        for (EnemyArmor* armour : world().findComponents<EnemyArmor>(true))
            for (const Ref<ArmorPeice>& piece : armour->armourPeices)
                if (piece->object().activeSelf())
                    out.push_back(armour->object().name + ":" + piece->object().name);
        // Sorted so that two layouts compare equal whatever order the world returns its components
        // in.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(ArmourPlacement, RangeIsTheLastMatchOrElseTheLastOfTheList) {
    const std::vector<SingleRange> ranges = {{1, 5, 0}, {5, 10, 2}, {8, 20, 4}};
    struct Case {
        int level;
        int targetEns;
    };
    // Level 9 lies in both 5-10 and 8-20 and takes the later one, 4. Level 5 takes 2, so a lower
    // bound belongs to its range. Levels 25 and 0 lie in no range and fall back to the last entry,
    // 4.
    for (const Case& c : {Case{9, 4}, Case{25, 4}, Case{3, 0}, Case{5, 2}, Case{0, 4}}) {
        const SingleRange* chosen = ChooseRange(ranges, c.level);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->targetEns, c.targetEns) << "level " << c.level;
    }
    EXPECT_EQ(ChooseRange(std::vector<SingleRange>{}, 3), nullptr);
}

TEST_F(ArmourPlacement, LevelNumberPicksHowManyEnemiesWearArmour) {
    struct Case {
        int level;
        size_t armoured;
    };
    for (const Case& c : {Case{3, 0}, Case{6, 2}, Case{9, 4}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The level number must be saved before the load, since the armour is already placed when
        // load() returns.
        write(keys::levelDisplay, c.level);
        load("combat_armour");
        // layout() has one entry per worn piece, so this count equals the number of enemies as
        // long as an armoured enemy wears one piece.
        EXPECT_EQ(layout().size(), c.armoured);
    }
}

TEST_F(ArmourPlacement, SameLevelGetsTheSameArmourEveryPlay) {
    write(keys::levelDisplay, 6);
    load("combat_armour");
    const std::vector<std::string> first = layout();
    // Without this check two empty layouts would pass as the same armour.
    ASSERT_EQ(first.size(), 2u);
    frames(30);
    // A different scene in between makes the second load build its enemies anew.
    load("combat_chase");
    load("combat_armour");
    EXPECT_EQ(layout(), first);
}

TEST_F(ArmourPlacement, HandPlacedSceneKeepsItsArmour) {
    write(keys::levelDisplay, 9);
    load("combat_custom");
    EXPECT_TRUE(Log::contains("CUSTOM SETUP!"));
    // Level 9 puts on four pieces in combat_armour, so an empty layout here shows that the level
    // number was not applied.
    EXPECT_TRUE(layout().empty());
}

TEST_F(ArmourPlacement, ArmourWithoutPiecesUsesUpADraw) {
    for (int i = 0; i < 3; ++i) {
        SceneObject* enemy = world().createObject("Bare " + std::to_string(i));
        enemy->transform().setPosition({0, 0, float(i)});
        enemy->addComponent<EnemyArmor>();
    }
    auto* manager = world().createObject("Armour Set-up")->addComponent<ArmourSetUpManager>();
    // Three draws meet three enemies without pieces: the draws are spent, the enemies are listed,
    // and nothing becomes visible.
    manager->SetUpAllArmour({1, 100, 3});
    EXPECT_EQ(manager->allEnArmour.size(), 3u);
    EXPECT_TRUE(layout().empty());
}

TEST_F(ArmourPlacement, MissingRecordPlacesNothingAndSaysSo) {
    SceneObject* enemy = world().createObject("Knight");
    auto* armour = enemy->addComponent<EnemyArmor>();
    armour->armourPeices.push_back(
        world().createObject("Helmet", &enemy->transform())->addComponent<ArmorPeice>());
    // The helmet starts hidden, so it would appear in layout() if the set-up switched it on.
    armour->armourPeices.front()->object().setActive(false);
    auto* manager = world().createObject("Armour Set-up")->addComponent<ArmourSetUpManager>();
    manager->armourData = "noSuchArmourSetUp";
    manager->OfficialSetUp();
    EXPECT_EQ(manager->GetRange(), nullptr);
    EXPECT_TRUE(Log::contains("noSuchArmourSetUp"));
    EXPECT_TRUE(layout().empty());
}

}  // namespace
}  // namespace bw::test
