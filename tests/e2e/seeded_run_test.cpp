#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/platform/app/headless_run.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/app/bot.h"
#include "game/core/game_systems.h"
#include "game/core/saved_keys.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

// Past the first group of level 1: its halves have fallen and the ninja walks on.
constexpr int kFrames = 25 * 60;

// What one run leaves behind: enough to tell two runs apart.
struct RunPrint {
    int strokes = 0;
    int coins = 0;
    uint64_t bodies = 0;  // where every rigid body lies, bit for bit
    uint32_t nextDraw = 0;

    bool operator==(const RunPrint&) const = default;
};

// Level 1 from a fresh save, played headless by the bot, as `bladewarp --seed <seed>` plays it.
RunPrint playLevelOne(uint32_t seed, BotStyle style) {
    const ScratchFolder data;
    EngineOptions options;
    options.dataDir = data.root();
    options.seed = seed;
    auto engine = std::make_unique<Engine>(options);
    installGameSystems(*engine, true);
    Bot bot({.style = style, .seed = seed});
    engine->setInputSource(&bot);
    RunPrint print;
    if (!engine->scenes().loadNow(0)) return print;
    runHeadless(*engine, kFrames);
    print.strokes = bot.strokes();
    print.coins = read(keys::coins);
    for (Rigidbody* body : engine->world().findComponents<Rigidbody>()) {
        const glm::vec3 p = body->transform().position();
        for (float v : {p.x, p.y, p.z})
            print.bodies = print.bodies * 1000003u ^ std::bit_cast<uint32_t>(v);
    }
    print.nextDraw = engine->random().next();
    engine->quit();
    return print;
}

class SeededRun : public ::testing::TestWithParam<BotStyle> {
protected:
    void SetUp() override { Log::setEcho(false); }
};

TEST_P(SeededRun, TheSameSeedPlaysTheSameRunAndAnotherSeedAnother) {
    const RunPrint one = playLevelOne(1, GetParam());
    const RunPrint again = playLevelOne(1, GetParam());
    const RunPrint two = playLevelOne(2, GetParam());
    ASSERT_GT(one.coins, 0) << "the bot cut nothing, so the runs show nothing";
    EXPECT_EQ(one, again);
    EXPECT_NE(one.bodies, two.bodies) << "the halves fell the same way with another seed";
    // A level load leaves the run's draws where the seed put them.
    EXPECT_NE(one.nextDraw, two.nextDraw);
}

INSTANTIATE_TEST_SUITE_P(BothStyles, SeededRun,
                         ::testing::Values(BotStyle::Exact, BotStyle::Person),
                         [](const auto& info) {
                             return info.param == BotStyle::Exact ? "Exact" : "Person";
                         });

}  // namespace
}  // namespace bw::test
