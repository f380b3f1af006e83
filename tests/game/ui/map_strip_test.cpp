/*
 * Checks how a level map strip picks its world and level from a scene name, and how it shows
 * progress through that world. The scene-name tests call the parser on a bare strip. The others
 * load a scene, add a strip to its map canvas through the fixture, and read the ticks and boss
 * mark it builds, before and after a win.
 */
#include "game/ui/level_map_strip.h"

#include "engine/scene/scene_object.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

// Holds seventeen worlds, A to Q, with 5 levels in A and one more in each later world.
MapLayout worldsAtoP() {
    MapLayout layout;
    for (int i = 0; i < 17; ++i) layout.worlds.push_back({std::string(1, char('A' + i)), 5 + i});
    return layout;
}

TEST(MapSceneNames, NumericAndLetterDigitNamesPickTheWorldAndLevel) {
    struct Case {
        std::string scene;
        std::string world;  // prefix of the chosen world
        int position;
    };
    // A letter with a digit counts levels from one, so B3 is position 2. A bare number counts from
    // zero, and its tens digit picks the world starting at O: 23 is Q at 3. By that count 75 needs
    // index 14 + 7 = 21, past the last index, 16.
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
    const MapLayout layout = worldsAtoP();
    for (const Case& c : cases) {
        LevelMapStrip map;
        map.levelWorld = {"*", 12};
        map.levelPosition = 9;
        map.readSceneName(c.scene, layout);
        EXPECT_EQ(map.levelWorld.prefix, c.world) << '"' << c.scene << '"';
        EXPECT_EQ(map.levelPosition, c.position) << '"' << c.scene << '"';
    }
}

TEST(MapSceneNames, AShortWorldListKeepsTheScenesWorld) {
    MapLayout layout;
    layout.worlds.push_back({"A", 10});
    LevelMapStrip map;
    map.levelWorld = {"*", 8};
    map.readSceneName("3", layout);
    EXPECT_EQ(map.levelWorld.prefix, "*");
    EXPECT_EQ(map.levelPosition, 0);
}

class MapStripTest : public UiTest {
protected:
    void SetUp() override { load(); }
    LevelMapStrip& strip(int levels, int position) {
        SceneObject* canvas = world().findPath("Level/UI/Map");
        SceneObject* holder = world().createObject("Test Strip", &canvas->transform());
        auto* map = holder->addComponent<LevelMapStrip>();
        map->levelWorld = {"A", levels};
        map->levelPosition = position;
        map->tickRow = world().createObject("Ticks", &holder->transform());
        map->tickTemplate = {"mapTick"};
        map->bossMarkTemplate = {"mapBossMark"};
        // The fields must be set before this frame, because callers read the ticks as soon as the
        // strip is returned.
        frames(1);
        return *map;
    }
    // Gives -1 when the mark hangs under no tick, which no expected index equals.
    static int tickOf(const LevelMapStrip& map, const SceneObject& mark) {
        for (size_t i = 0; i < map.ticks.size(); ++i)
            if (mark.parentObject() == map.ticks[i].get()) return int(i);
        return -1;
    }
};

TEST_F(MapStripTest, TicksAreColouredByProgressWithTheBossMarkOnItsLevel) {
    struct Case {
        int levels, position, bossTick;
    };
    // Ten levels have bosses at 5 and 9: from position 3 the mark sits on 5, while from 7 the
    // first boss is behind and it moves to 9. Worlds of 6 and 4 levels use their last tick.
    const std::vector<Case> cases{{10, 3, 5}, {10, 7, 9}, {6, 2, 5}, {4, 1, 3}};
    for (const Case& c : cases) {
        LevelMapStrip& map = strip(c.levels, c.position);
        ASSERT_EQ(int(map.ticks.size()), c.levels);
        EXPECT_EQ(map.ticks[0]->name, "Tick0");
        for (int i = 0; i < c.levels; ++i) {
            const glm::vec4 want = i < c.position    ? map.wonTickColour
                                   : i == c.position ? map.currentTickColour
                                                     : map.aheadTickColour;
            EXPECT_EQ(map.ticks[size_t(i)]->getComponent<Image>()->colour, want) << i;
        }
        ASSERT_TRUE(map.bossMark);
        EXPECT_EQ(tickOf(map, *map.bossMark), c.bossTick)
            << c.levels << " levels at " << c.position;
        EXPECT_TRUE(map.bossMark->activeSelf());
    }
}

TEST_F(MapStripTest, WinningMarksTheTickGreenAndTheFirstLevelShowsTheBossLate) {
    LevelMapStrip& map = strip(10, 0);
    EXPECT_FALSE(map.bossMark->activeSelf()) << "hidden on a world's first level";
    // Taken before the win, so the final check compares against the resting size and shows that
    // the second call left no extra growth.
    const glm::vec3 tickScale = map.currentTick->transform().localScale();
    map.markLevelWon();
    map.markLevelWon();  // the win panel opened twice
    EXPECT_TRUE(map.bossMark->activeSelf());
    realSeconds(0.8f);
    EXPECT_EQ(map.currentTick->colour, map.wonTickColour);
    realSeconds(0.6f);
    EXPECT_NEAR(map.currentTick->transform().localScale().x, tickScale.x, 1e-3f)
        << "grown and shrunk back once";
}

TEST_F(MapStripTest, BeatingTheBossLevelShowsItsMark) {
    for (const auto& [levels, position] : {std::pair{10, 5}, std::pair{6, 5}, std::pair{10, 9}}) {
        LevelMapStrip& map = strip(levels, position);
        map.markLevelWon();
        SceneObject& saved = map.bossMark->transform().child(0)->child(0)->object();
        EXPECT_TRUE(saved.activeSelf()) << levels << " levels at " << position;
    }
    LevelMapStrip& ordinary = strip(10, 4);
    ordinary.markLevelWon();
    EXPECT_FALSE(ordinary.bossMark->transform().child(0)->child(0)->object().activeSelf());
}

}  // namespace
}  // namespace bw::test
