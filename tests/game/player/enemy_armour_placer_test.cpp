/*
 * Checks how the level number decides the number of enemies that wear armour, and that the choice
 * repeats for the same level. Some tests save a level number, load a combat scene and compare the
 * worn pieces; others build enemies and a placer in code to reach the cases of empty armour and a
 * missing record. The range lookup is also tested alone, on a small table.
 */
#include "game/player/enemy_armour_placer.h"

#include <string>
#include <vector>

#include "game/core/saved_keys.h"
#include "game/enemies/armour_piece.h"
#include "game/enemies/combat_fixture.h"
#include "game/enemies/enemy_armour.h"
#include "game/player/level_range.h"

namespace bw::test {
namespace {

class ArmourPlacement : public CombatTest {
protected:
    // Each armour of the scene (by its object's name) with the names of its worn pieces.
    std::vector<std::string> layout() {
        std::vector<std::string> out;
        for (EnemyArmour* armour : world().findComponents<EnemyArmour>(true))
            for (const Ref<ArmourPiece>& piece : armour->armourPieces)
                if (piece->object().activeSelf())
                    out.push_back(armour->object().name + ":" + piece->object().name);
        // Sorted so that two layouts can be compared whatever order the armours were found in.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(ArmourPlacement, RangeIsTheLastMatchOrElseTheLastOfTheList) {
    const std::vector<EnemyArmourRange> ranges = {{1, 5, 0}, {5, 10, 2}, {8, 20, 4}};
    struct Case {
        int level;
        int armouredEnemies;
    };
    // Level 9 fits both the second and third rows, and the later one wins with 4. Level 5 gives 2,
    // so a range includes its first level. Levels 0 and 25 fit no row and fall back to the last
    // one, again 4.
    for (const Case& c : {Case{9, 4}, Case{25, 4}, Case{3, 0}, Case{5, 2}, Case{0, 4}}) {
        const EnemyArmourRange* chosen = rangeForLevel(ranges, c.level);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->armouredEnemies, c.armouredEnemies) << "level " << c.level;
    }
    EXPECT_EQ(rangeForLevel(std::vector<EnemyArmourRange>{}, 3), nullptr);
}

TEST_F(ArmourPlacement, LevelNumberPicksHowManyEnemiesWearArmour) {
    struct Case {
        int level;
        size_t armoured;
    };
    for (const Case& c : {Case{3, 0}, Case{6, 2}, Case{9, 4}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Saved before the load, because the armour is placed while the scene is being set up.
        write(keys::levelDisplay, c.level);
        load("combat_armour");
        EXPECT_EQ(layout().size(), c.armoured);
    }
}

TEST_F(ArmourPlacement, SameLevelGetsTheSameArmourEveryPlay) {
    write(keys::levelDisplay, 6);
    load("combat_armour");
    const std::vector<std::string> first = layout();
    ASSERT_EQ(first.size(), 2u);
    // The extra frames and the other scene would change a choice that depended on elapsed time or
    // on leftover random state.
    frames(30);
    load("combat_chase");
    load("combat_armour");
    EXPECT_EQ(layout(), first);
}

TEST_F(ArmourPlacement, HandPlacedSceneKeepsItsArmour) {
    // Level 9 puts armour on four enemies in the ordinary scene, so an empty layout here shows
    // that the level number was not applied.
    write(keys::levelDisplay, 9);
    load("combat_custom");
    EXPECT_TRUE(Log::contains("CUSTOM SETUP!"));
    EXPECT_TRUE(layout().empty());
}

TEST_F(ArmourPlacement, ArmourWithoutPiecesUsesUpADraw) {
    for (int i = 0; i < 3; ++i) {
        SceneObject* enemy = world().createObject("Bare " + std::to_string(i));
        enemy->transform().setPosition({0, 0, float(i)});
        enemy->addComponent<EnemyArmour>();
    }
    auto* manager = world().createObject("Armour Set-up")->addComponent<EnemyArmourPlacer>();
    // Asks for three armoured enemies from three candidates without pieces: all are listed, yet
    // nothing is worn and no replacement is sought.
    manager->setUpAllArmour({1, 100, 3});
    EXPECT_EQ(manager->allEnemyArmour.size(), 3u);
    EXPECT_TRUE(layout().empty());
}

TEST_F(ArmourPlacement, MissingRecordPlacesNothingAndSaysSo) {
    SceneObject* enemy = world().createObject("Knight");
    auto* armour = enemy->addComponent<EnemyArmour>();
    armour->armourPieces.push_back(
        world().createObject("Helmet", &enemy->transform())->addComponent<ArmourPiece>());
    // Starts hidden, so layout() would list the helmet if the placer put it on.
    armour->armourPieces.front()->object().setActive(false);
    auto* manager = world().createObject("Armour Set-up")->addComponent<EnemyArmourPlacer>();
    manager->recordName = "noSuchArmourSetUp";
    manager->setUpForScene();
    EXPECT_EQ(manager->getRange(), nullptr);
    EXPECT_TRUE(Log::contains("noSuchArmourSetUp"));
    EXPECT_TRUE(layout().empty());
}

}  // namespace
}  // namespace bw::test
