/*
 * Runs the level checker over scenes and compares its problem texts, first on fixture levels that
 * are broken in known ways and then on the game's own content. Both tests go through one helper
 * that builds an engine, installs the game systems and groups the reported problems by scene name.
 */
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "game/app/level_checker.h"
#include "game/core/game_systems.h"

namespace bw::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Problems by scene.
std::map<std::string, std::vector<std::string>> check(const std::filesystem::path& overlay = {}) {
    Log::setEcho(false);
    EngineOptions options;
    options.contentOverlayDir = overlay;
    Engine engine(options);
    installGameSystems(engine, true);
    std::map<std::string, std::vector<std::string>> byScene;
    // A scene gets an entry only when a problem is reported for it, and its texts keep the order
    // in which the checker returned them.
    for (const LevelProblem& p : checkLevels(engine)) byScene[p.scene].push_back(p.text);
    return byScene;
}

// A level is a name made only of digits, so "12" passes and "12b" does not.
bool isBootOrLevel(const std::string& scene) {
    return scene == "boot" || scene.find_first_not_of("0123456789") == std::string::npos;
}

TEST(LevelCheck, FindsEachKindOfBrokenLevelAndPassesTheSoundOne) {
    auto problems = check(BW_TEST_FIXTURES "/app");
    EXPECT_THAT(problems["1"], IsEmpty());
    // ElementsAre demands exactly these problems in this order, while Contains, used for scenes 4
    // and 5, accepts further ones beside the match.
    EXPECT_THAT(problems["2"],
                ElementsAre(AllOf(HasSubstr("\"Group 1\""), HasSubstr("no eligible enemy")),
                            AllOf(HasSubstr("\"Group 2\""), HasSubstr("no eligible enemy"))));
    EXPECT_THAT(problems["3"], ElementsAre(AllOf(HasSubstr("does not connect"),
                                                 HasSubstr("\"Group 1\" to group \"Group 2\""))));
    EXPECT_THAT(problems["4"], Contains(AllOf(HasSubstr("4.json"), HasSubstr("egStat"))));
    EXPECT_THAT(problems["5"], Contains(HasSubstr("stickmanFromNowhere")));
    EXPECT_THAT(problems["boot"], IsEmpty());
}

TEST(LevelCheck, TheBootSceneAndEveryLevelOfTheGameAreSound) {
    Log::setEcho(false);
    {
        // The inner scope destroys this engine before check() builds its own.
        Engine engine;
        const Content& content = engine.content();
        // The first world: levels "1" to "12" at build indices 4 to 15.
        for (int level = 1; level <= 12; ++level)
            EXPECT_EQ(content.sceneIndex(std::to_string(level)), level + 3) << level;
    }
    for (const auto& [scene, texts] : check()) {
        if (!isBootOrLevel(scene)) continue;  // the boss and meta scenes are not built yet
        EXPECT_THAT(texts, IsEmpty()) << scene;
    }
}

}  // namespace
}  // namespace bw::test
