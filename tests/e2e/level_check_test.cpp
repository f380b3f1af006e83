/*
 * Runs the level checker over fixture content, the real content and small overlays written on the
 * spot, and compares the problems it finds with those expected. The free function check starts an
 * engine, optionally with an overlay folder, and groups the problems by scene or file.
 * LevelCheckOver builds on it: a test writes its broken files first, then calls problemsIn, which
 * supplies a build list if none was written and returns the matching problems as flat text. The
 * broken inputs are made so that each expected message can be traced to one cause.
 */
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "engine/nav/nav_system.h"
#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "game/app/level_checker.h"
#include "game/core/game_systems.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

// Problems by scene.
std::map<std::string, std::vector<std::string>> check(const std::filesystem::path& overlay = {}) {
    Log::setEcho(false);
    EngineOptions options;
    // An empty path, the default, adds no overlay, so the game's own content is checked.
    options.contentOverlayDir = overlay;
    Engine engine(options);
    installGameSystems(engine, true);
    std::map<std::string, std::vector<std::string>> byScene;
    // A scene gets an entry with its first problem, so a sound one is absent from the map. Reading
    // it with [] in a test adds an empty list, which IsEmpty accepts.
    for (const LevelProblem& p : checkLevels(engine)) byScene[p.scene].push_back(p.text);
    return byScene;
}

bool isBootOrLevel(const std::string& scene) {
    // A level's name consists of digits alone: "12" has no other character and gives npos, while
    // "1b" stops at the b and is refused.
    return scene == "boot" || scene.find_first_not_of("0123456789") == std::string::npos;
}

TEST(LevelCheck, FindsEachKindOfBrokenLevelAndPassesTheSoundOne) {
    auto problems = check(BW_TEST_FIXTURES "/app");
    EXPECT_THAT(problems["1"], IsEmpty());
    // ElementsAre allows exactly these problems in this order, UnorderedElementsAre below allows
    // any order, and Contains lets further problems stand beside the one named.
    EXPECT_THAT(problems["2"],
                ElementsAre(AllOf(HasSubstr("\"Group 1\""), HasSubstr("no eligible enemy")),
                            AllOf(HasSubstr("\"Group 2\""), HasSubstr("no eligible enemy"))));
    EXPECT_THAT(problems["3"], ElementsAre(AllOf(HasSubstr("does not connect"),
                                                 HasSubstr("\"Group 1\" to group \"Group 2\""))));
    EXPECT_THAT(problems["4"], Contains(AllOf(HasSubstr("4.json"), HasSubstr("egStat"))));
    EXPECT_THAT(problems["5"], Contains(HasSubstr("stickmanFromNowhere")));
    EXPECT_THAT(problems["6"],
                UnorderedElementsAre(
                    AllOf(HasSubstr("\"Barrel In Front\""), HasSubstr("first eligible enemy")),
                    AllOf(HasSubstr("\"Hidden Trap\""), HasSubstr("stroke scan")),
                    AllOf(HasSubstr("\"Stray Barrel\""), HasSubstr("not inside"))));
    EXPECT_THAT(problems["boot"], IsEmpty());
}

TEST(LevelCheck, TheBootSceneAndEveryLevelOfTheGameAreSound) {
    Log::setEcho(false);
    {
        // Only the build list is read here, so no game systems are installed. The block ends this
        // engine's life before check starts its own.
        Engine engine;
        const Content& content = engine.content();
        // The first world: levels "1" to "12" at build indices 4 to 15.
        for (int level = 1; level <= 12; ++level)
            EXPECT_EQ(content.sceneIndex(std::to_string(level)), level + 3) << level;
    }
    // The map names only scenes with problems, so a level dropped from the build list would go
    // unnoticed in this loop; the index check above catches that.
    for (const auto& [scene, texts] : check()) {
        if (!isBootOrLevel(scene)) continue;  // the boss and meta scenes are not built yet
        EXPECT_THAT(texts, IsEmpty()) << scene;
    }
}

// Without the build's bake, or with a damaged one, every level would build its navmesh on first
// start: the check says so for each.
TEST(LevelCheck, ALevelWithoutAMatchingBakedNavmeshIsAProblem) {
    Log::setEcho(false);
    const ScratchFolder baked;
    // Only level 1 gets a file, and its content is no navmesh. It must therefore be reported
    // twice, as damaged and as not baked, while levels 2 to 12 are only not baked.
    writeBytes(baked / "navmesh-1.bin", "not a navmesh");
    Engine engine;
    installGameSystems(engine, true);
    // The folder can be set only once the systems are installed, and must be set before the check
    // runs. That is why this test builds its own engine and does not use check().
    engine.system<NavSystem>()->setBakedFolder(baked.root());
    std::map<std::string, std::vector<std::string>> byScene;
    for (const LevelProblem& p : checkLevels(engine)) byScene[p.scene].push_back(p.text);
    EXPECT_THAT(byScene["1"], Contains(AllOf(HasSubstr("navmesh-1.bin"), HasSubstr("damaged"))));
    for (int level = 1; level <= 12; ++level)
        EXPECT_THAT(byScene[std::to_string(level)],
                    Contains(AllOf(HasSubstr("no navmesh baked"), HasSubstr(baked.root()))))
            << level;
    EXPECT_THAT(byScene["boot"], IsEmpty()) << "nothing to walk on, nothing to bake";
}

// Content laid over the real one in a folder of the test's own; the build list is the boot scene
// unless the files give another.
class LevelCheckOver : public ::testing::Test {
protected:
    void write(const std::string& file, const std::string& json) {
        // The path is relative to the overlay; a file such as "records/odd.json" needs its folder
        // made before it can be written.
        std::filesystem::create_directories((overlay / file).parent_path());
        writeBytes(overlay / file, json);
    }
    // The problems of each scene or file whose name holds `where`, as "scene or file: text".
    std::vector<std::string> problemsIn(const std::string& where) {
        // Written only if the test gave no list. It then stays in the overlay for later calls in
        // the same test.
        if (!std::filesystem::exists(overlay / "scenes/list.json"))
            write("scenes/list.json", R"({"scenes": ["boot"]})");
        std::vector<std::string> found;
        // Each call checks everything again with a new engine, so files rewritten between two
        // calls take effect. The name is matched as a substring: "records" selects all files below
        // that folder.
        for (const auto& [scene, texts] : check(overlay.root()))
            if (scene.find(where) != std::string::npos)
                for (const std::string& text : texts) found.push_back(scene + ": " + text);
        return found;
    }
    // GoogleTest makes a new fixture object for each test, so no file written here reaches another
    // one.
    ScratchFolder overlay;
};

TEST_F(LevelCheckOver, ABuildListThatIsNoListOfScenesWithFilesIsAProblem) {
    // The cases cover a wrong type, a wrong top level, a wrong entry, a name without a scene file,
    // and JSON that is cut off.
    const struct {
        const char* list;
        const char* problem;
    } cases[] = {
        {R"({"scenes": "boot"})", "expected a list of scene names"},
        {R"(["boot"])", "expected a list of scene names"},
        {R"({"scenes": ["boot", 7]})", "/scenes/1: expected a scene name"},
        {R"({"scenes": ["boot", "nowhere"]})", "no scene file \"nowhere.json\""},
        {R"({"scenes": )", "malformed JSON"},
    };
    for (const auto& c : cases) {
        // Replaces the list of the round before, so a single overlay serves all the cases.
        write("scenes/list.json", c.list);
        EXPECT_THAT(problemsIn("scenes/list.json"), Contains(HasSubstr(c.problem))) << c.list;
    }
}

// The scene loads, but what it logged on the way is a problem all the same.
TEST_F(LevelCheckOver, AWarningOrErrorLoggedWhileASceneLoadsIsAProblem) {
    write("scenes/list.json", R"({"scenes": ["boot", "quiet"]})");
    // The surface has one vertex, so only index 0 is valid, while the triangle also names 1 and 2.
    // One message is expected for the two bad indices.
    write("scenes/quiet.json", R"({"name": "quiet", "objects": [
              {"name": "Ground", "components": [{"type": "NavSurface", "shape": "Mesh",
                "vertices": [[0, 0, 0]], "triangles": [0, 1, 2]}]}]})");
    EXPECT_THAT(problemsIn("quiet"),
                ElementsAre(HasSubstr("NavSurface on Ground: a triangle index has no vertex")));
    // The message must be charged to the scene that logged it and not to the one loaded beside it.
    EXPECT_THAT(problemsIn("boot"), IsEmpty());
}

TEST_F(LevelCheckOver, TheRealRecordsAreSound) {
    // No record is written here, so the overlay holds nothing but the build list and the records
    // checked are the game's own.
    EXPECT_THAT(problemsIn("records"), IsEmpty());
}

TEST_F(LevelCheckOver, EachKindOfBrokenSwordRecordIsAProblem) {
    // A valid set of three looks, shared by the royal and the spare sword so that they fail only
    // for their id and their missing listing.
    const std::string looks =
        R"("levelLooks": ["sword_bamboo_1", "sword_bamboo_2", "sword_bamboo_3"])";
    // This catalogue leaves out sword_spare and sword_broken, which are written below, and names
    // sword_gone, which is not. Those are the two ways in which the list and the records can
    // disagree.
    write("records/swords/armoryData.json",
          R"({"swordRecords": ["sword_bamboo", "sword_ember", "sword_frost", "sword_venom",
              "sword_royal", "sword_gone"]})");
    write("records/swords/sword_ember.json", R"({"swordId": "one", "swordName": "Ember"})");
    // Three looks are given, so the count is right and only the unknown second name is at fault.
    write("records/swords/sword_frost.json",
          R"({"swordId": 2, "swordName": "Frost", "levelLooks": ["sword_bamboo_1", "nowhere_2",
              "sword_bamboo_3"]})");
    // Two faults in one record, a blank name and one look where three are needed. Both must be
    // reported, so the check may not stop at the first.
    write("records/swords/sword_venom.json",
          R"({"swordId": 3, "swordName": "", "levelLooks": ["sword_bamboo_1"]})");
    // The id 0 is already used by sword_bamboo, which this catalogue still lists, so the clash is
    // between a written record and a real one.
    write("records/swords/sword_royal.json",
          R"({"swordId": 0, "swordName": "Royal", )" + looks + "}");
    write("records/swords/sword_spare.json",
          R"({"swordId": 9, "swordName": "Spare", )" + looks + "}");
    write("records/swords/sword_broken.json", R"({"swordId": )");
    write("records/odd.json", R"({"what": 1})");

    const auto problems = problemsIn("records");
    // Both texts must occur in the same problem; a file name in one entry and the message in
    // another do not match.
    const auto about = [&](const char* file, const char* text) {
        return Contains(AllOf(HasSubstr(file), HasSubstr(text)));
    };
    EXPECT_THAT(problems, about("sword_ember.json", "swordId"));
    EXPECT_THAT(problems, about("sword_frost.json", "unknown template \"nowhere_2\""));
    EXPECT_THAT(problems, about("sword_venom.json", "/swordName: blank"));
    EXPECT_THAT(problems, about("sword_venom.json", "3 looks needed, one per level, not 1"));
    EXPECT_THAT(problems, about("sword_royal.json", "/swordId: 0 is also \"sword_bamboo\"'s"));
    EXPECT_THAT(problems, about("armoryData.json", "lists \"sword_gone\", which has no record"));
    EXPECT_THAT(problems, about("sword_spare.json", "no catalogue lists this sword"));
    EXPECT_THAT(problems, about("sword_broken.json", "no catalogue lists this sword"));
    EXPECT_THAT(problems, Contains(HasSubstr("sword_broken.json")));
    EXPECT_THAT(problems, about("odd.json", "the game reads no record of this name or folder"));
    // The real swords still listed are sound.
    EXPECT_THAT(problems, Not(Contains(HasSubstr("sword_bamboo.json"))));
}

TEST_F(LevelCheckOver, AnyOtherRecordThatDoesNotReadIsAProblem) {
    // One record has a value that cannot be read as a colour, the other a field that is not known.
    // Only the file names are required in the messages, not their wording.
    write("records/materials/enemyArmourGold.json", R"({"colour": "gold-ish"})");
    write("records/publisher.json", R"({"noSuchField": true})");
    const auto problems = problemsIn("records");
    EXPECT_THAT(problems, Contains(HasSubstr("enemyArmourGold.json")));
    EXPECT_THAT(problems, Contains(HasSubstr("publisher.json")));
}

// A pickup is found by the stroke scan only under a group, tagged, layered and sliceable, and
// the route must walk to a real enemy of the group first.
TEST_F(LevelCheckOver, APickupTheStrokeScanCannotFindOrTheRouteWalksToIsAProblem) {
    // Level "1" of this build list is the scene below.
    write("scenes/list.json", R"({"scenes": ["boot", "boot", "boot", "boot", "1"]})");
    // The ordinary enemy that the route may walk to. It comes second in group 1, behind a pickup,
    // and first in group 2, so only group 1 breaks the rule about who leads.
    const std::string idle = R"({"template": "stickmanIdle", "name": "Guard",
                                  "transform": {"rotation": [0, 180, 0]}})";
    // Builds a pickup with a child that carries the tag, the layer and the collider. The layer and
    // the Sliceable are parameters, so a caller can spoil one condition and keep the others
    // intact.
    const auto pickup = [](const char* name, const char* layer, bool sliceable) {
        return std::string(R"({"name": ")") + name +
               R"(", "components": [{"type": "PowerUpPickup", "weaponRecord":
               "powerup_chainsaw"}], "children": [{"name": "Bubble", "tag": "Enemy", "layer": ")" +
               layer + R"(", "components": [{"type": "MeshFilter", "shape": {"kind": "sphere",
               "radius": 0.5}}, {"type": "MeshRenderer"}, {"type": "SphereCollider"})" +
               (sliceable ? R"(, {"type": "Sliceable"})" : "") + "]}]}";
    };
    // Each of the four pickups has one flaw: Leading stands before the guard, Unscanned is on the
    // layer "Default", Solid has no Sliceable, and Stray lies outside both groups.
    write("scenes/1.json", R"({"name": "1", "objects": [
        {"template": "levelBase", "name": "Level"},
        {"template": "floorSlab", "name": "Floor", "transform": {"position": [0, -0.5, 30],
         "scale": [12, 1, 80]}},
        {"name": "Group 1", "transform": {"position": [0, 0, 20]},
         "components": [{"type": "EnemyGroup", "index": 1, "behaviour": "IDLE"}],
         "children": [)" + pickup("Leading", "Cuttable", true) +
                               ", " + idle + R"(]},
        {"name": "Group 2", "transform": {"position": [0, 0, 45]},
         "components": [{"type": "EnemyGroup", "index": 2, "behaviour": "IDLE"}],
         "children": [)" + idle +
                               ", " + pickup("Unscanned", "Default", true) + ", " +
                               pickup("Solid", "Cuttable", false) + R"(]},
        )" + pickup("Stray", "Cuttable", true) +
                               "]}");
    // "1" is matched as a substring too, which is enough because the only other scene in this
    // build list is "boot".
    const auto problems = problemsIn("1");
    const auto about = [&](const char* name, const char* text) {
        return Contains(AllOf(HasSubstr(std::string("pickup \"") + name), HasSubstr(text)));
    };
    EXPECT_THAT(problems, about("Leading", "first eligible enemy of group \"Group 1\""));
    EXPECT_THAT(problems, about("Unscanned", "on a layer the stroke scan hits"));
    EXPECT_THAT(problems, about("Solid", "nothing sliceable"));
    EXPECT_THAT(problems, about("Stray", "under no enemy group"));
    // Exactly one problem for each pickup: the guards and the floor add none, and no flaw is
    // reported twice.
    EXPECT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace bw::test
