/*
 * Tests how a map strip picks its world and level from a scene name, and how it draws progress
 * through that world. The name tests call ReadSceneName on a bare MapMenu with a hand-made list of
 * worlds, without loading a scene. The strip tests build a MapMenu inside the loaded UI, run a
 * frame so that its ticks exist, then check tick colours, the place of the boss mark and what
 * LevelDoneSeq changes.
 */
#include "game/ui/map_menu.h"

#include "engine/scene/scene_object.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

MapLayourMaker worldsAtoP() {
    MapLayourMaker layout;
    // Seventeen worlds, A to Q, so the last index, 16, is Q; the case "23" below needs that entry.
    for (int i = 0; i < 17; ++i)
        layout.allSingularMaps.push_back({std::string(1, char('A' + i)), 5 + i});
    return layout;
}

TEST(MapSceneNames, NumericAndLetterDigitNamesPickTheWorldAndLevel) {
    struct Case {
        std::string scene;
        std::string world;  // prefix of the chosen world
        int position;
    };
    // A letter names the world and its digit counts from one: "B3" is B at position 2. For plain
    // numbers the tens pick a world from index 14 on and the units are the position as it stands:
    // "23" gives index 14 + 2, world Q, position 3. "75" would need index 21, past the end of the
    // list.
    const std::vector<Case> cases{
        {"B3", "B", 2},
        {"A1", "A", 0},
        {"23", "Q", 3},
        {"1", "O", 1},
        {"10", "P", 0},
        // Names that do not parse, or name a world the layout lacks, keep the scene's world.
        {"Z4", "*", 9},
        {"B", "*", 9},
        {"Bx", "*", 9},
        {"75", "*", 9},
        {"", "*", 9},
        {"-3", "*", 9},
    };
    const MapLayourMaker layout = worldsAtoP();
    for (const Case& c : cases) {
        MapMenu map;
        // The world "*" is not in the layout, so finding it afterwards shows that the name was not
        // taken.
        map.myMap = {"*", 12};
        map.myIndexInLevelSettings = 9;
        map.ReadSceneName(c.scene, layout);
        EXPECT_EQ(map.myMap.prefix, c.world) << '"' << c.scene << '"';
        EXPECT_EQ(map.myIndexInLevelSettings, c.position) << '"' << c.scene << '"';
    }
}

TEST(MapSceneNames, AShortWorldListKeepsTheScenesWorld) {
    MapLayourMaker layout;
    layout.allSingularMaps.push_back({"A", 10});
    MapMenu map;
    map.myMap = {"*", 8};
    // "3" asks for index 14, but this list holds a single world.
    map.ReadSceneName("3", layout);
    EXPECT_EQ(map.myMap.prefix, "*");
    EXPECT_EQ(map.myIndexInLevelSettings, 0);
}

class MapStripTest : public UiTest {
protected:
    void SetUp() override { load(); }
    // Adds a new strip below the Map canvas. The fields are set before the frame runs, because the
    // ticks are built from them during it. Strips from earlier calls stay in the scene.
    MapMenu& strip(int levels, int position) {
        SceneObject* canvas = world().findPath("Level/UI/Map");
        SceneObject* holder = world().createObject("Test Strip", &canvas->transform());
        auto* map = holder->addComponent<MapMenu>();
        map->myMap = {"A", levels};
        map->myIndexInLevelSettings = position;
        map->tickParent = world().createObject("Ticks", &holder->transform());
        map->tickObj = {"mapTick"};
        map->bossMarkObj = {"mapBossMark"};
        frames(1);
        return *map;
    }
    // Compares the direct parent only; -1 means the mark hangs on none of the ticks.
    static int tickOf(const MapMenu& map, const SceneObject& mark) {
        for (size_t i = 0; i < map.allSpawnedTicks.size(); ++i)
            if (mark.parentObject() == map.allSpawnedTicks[i].get()) return int(i);
        return -1;
    }
};

TEST_F(MapStripTest, TicksAreColouredByProgressWithTheBossMarkOnItsLevel) {
    struct Case {
        int levels, position, bossTick;
    };
    // The mark sits on the next boss ahead: with ten levels, position 3 has it on tick 5 and
    // position 7 on tick 9. The worlds of six and four levels have it on their last tick.
    const std::vector<Case> cases{{10, 3, 5}, {10, 7, 9}, {6, 2, 5}, {4, 1, 3}};
    for (const Case& c : cases) {
        MapMenu& map = strip(c.levels, c.position);
        ASSERT_EQ(int(map.allSpawnedTicks.size()), c.levels);
        EXPECT_EQ(map.allSpawnedTicks[0]->name, "Tick0");
        // At position 3 of 10, ticks 0 to 2 are green, 3 is yellow and 4 to 9 are grey.
        for (int i = 0; i < c.levels; ++i) {
            const glm::vec4 want = i < c.position    ? map.greenTick
                                   : i == c.position ? map.yellowTick
                                                     : map.greyTick;
            EXPECT_EQ(map.allSpawnedTicks[size_t(i)]->getComponent<Image>()->color, want) << i;
        }
        ASSERT_TRUE(map.petWarning);
        EXPECT_EQ(tickOf(map, *map.petWarning), c.bossTick)
            << c.levels << " levels at " << c.position;
        EXPECT_TRUE(map.petWarning->activeSelf());
    }
}

TEST_F(MapStripTest, WinningMarksTheTickGreenAndTheFirstLevelShowsTheBossLate) {
    MapMenu& map = strip(10, 0);
    EXPECT_FALSE(map.petWarning->activeSelf()) << "hidden on a world's first level";
    // Taken before the win sequence starts, as the size the tick must be back at 1.4 s later.
    const glm::vec3 tickScale = map.yellowProgressImg->transform().localScale();
    map.LevelDoneSeq();
    map.LevelDoneSeq();  // the win panel opened twice
    EXPECT_TRUE(map.petWarning->activeSelf());
    realSeconds(0.8f);
    EXPECT_EQ(map.yellowProgressImg->color, map.greenTick);
    realSeconds(0.6f);
    EXPECT_NEAR(map.yellowProgressImg->transform().localScale().x, tickScale.x, 1e-3f)
        << "grown and shrunk back once";
}

TEST_F(MapStripTest, BeatingTheBossLevelShowsItsMark) {
    // Positions 5 and 9 of ten levels and the last of six are boss levels, as in the cases above.
    for (const auto& [levels, position] : {std::pair{10, 5}, std::pair{6, 5}, std::pair{10, 9}}) {
        MapMenu& map = strip(levels, position);
        map.LevelDoneSeq();
        SceneObject& saved = map.petWarning->transform().child(0)->child(0)->object();
        EXPECT_TRUE(saved.activeSelf()) << levels << " levels at " << position;
    }
    // Position 4 is one short of the boss on tick 5, so the inner mark stays hidden.
    MapMenu& ordinary = strip(10, 4);
    ordinary.LevelDoneSeq();
    EXPECT_FALSE(ordinary.petWarning->transform().child(0)->child(0)->object().activeSelf());
}

}  // namespace
}  // namespace bw::test
