/*
 * Starts whole engines one after another on the same folders and checks where each gets its
 * navmesh: from the folder baked with the game, from the data folder, or from a build of its own.
 * A navmesh built in a run is saved to the data folder for the next run, while the game's bake is
 * only read. A file is used only when it is intact and made from the scene's present geometry, so
 * the tests move the wall or damage the bytes between runs and then look at the build count, the
 * log and the files. The last test reads navmesh bytes directly, with no store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/nav_bake.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_store.h"
#include "engine/nav/nav_system.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

// Each run is an engine of its own on the nav fixtures, sharing one data folder as a player's
// runs do; `overlay` lays other scene files over the fixtures. The folder baked with the game is
// the test's own "baked" folder.
class NavMeshStoreTest : public ::testing::Test {
protected:
    // Only the echo is turned off: the lines are still kept, and logged() reads them.
    NavMeshStoreTest() { Log::setEcho(false); }

    // The engine owns the navigation system, so `nav` may be used only as long as the run lives.
    struct Run {
        std::unique_ptr<Engine> engine;
        NavSystem* nav = nullptr;
    };
    // The log is cleared first so that logged() finds lines of this run alone. The navigation
    // system is installed and told its baked folder before the arena loads, because the navmesh is
    // found or built during that load: the tests read buildCount() as soon as this returns.
    Run start(const std::string& overlay = "", bool withDataFolder = true) {
        Log::clear();
        EngineOptions options;
        options.contentDir = BW_TEST_FIXTURES "/nav";
        if (!overlay.empty()) options.contentOverlayDir = overlay;
        if (withDataFolder) options.dataDir = folder_ / "data";
        Run run{std::make_unique<Engine>(options), nullptr};
        run.nav = &run.engine->install<NavSystem>(*run.engine);
        run.nav->setBakedFolder(bakedDir());
        EXPECT_TRUE(run.engine->scenes().loadNow("arena"));
        return run;
    }
    // Bakes the fixtures' build list as the build does.
    NavBake bake() {
        // This engine gets no overlay and no data folder, so the bake is of the fixtures as they
        // stand, even in a test that also moves the wall.
        EngineOptions options;
        options.contentDir = BW_TEST_FIXTURES "/nav";
        Engine engine(options);
        engine.install<NavSystem>(engine);
        return bakeNavMeshes(engine, bakedDir());
    }
    std::filesystem::path bakedDir() const { return folder_ / "baked"; }
    std::filesystem::path dataFolderFile() const {
        return folder_ / "data" / NavMeshStore::fileName("arena");
    }
    std::filesystem::path bakedWithGame() const {
        return bakedDir() / NavMeshStore::fileName("arena");
    }
    // Scene files with the arena's wall moved three metres along.
    std::string movedWall() {
        const std::filesystem::path scenes = folder_ / "moved" / "scenes";
        std::filesystem::create_directories(scenes);
        std::string scene = readBytes(BW_TEST_FIXTURES "/nav/scenes/arena.json");
        const std::string at = "\"position\": [0, 1, 0]";
        // If the fixture no longer held this text, find() would give npos and replace() would
        // throw, so a test cannot go on with a wall that never moved.
        scene.replace(scene.find(at), at.size(), "\"position\": [3, 1, 0]");
        writeBytes(scenes / "arena.json", scene);
        // The folder above `scenes` is returned, since an overlay is laid out like the content
        // folder it covers.
        return (folder_ / "moved").string();
    }
    // Both texts must stand in the same line, so a file's path is tied to what was said about that
    // file. Lines below Info do not count.
    static bool logged(const std::string& a, const std::string& b) {
        return std::any_of(Log::lines().begin(), Log::lines().end(), [&](const LogLine& line) {
            return line.level >= LogLevel::Info && line.text.find(a) != std::string::npos &&
                   line.text.find(b) != std::string::npos;
        });
    }

    struct Damage {
        const char* what;
        std::string bytes;
    };
    // Every way a baked file of `good`'s bytes comes to be damaged.
    static std::vector<Damage> damagesOf(const std::string& good) {
        std::string flipped = good;
        // XOR with a value other than zero changes the byte whatever it was, so this copy always
        // differs from `good`.
        flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x5a);
        std::string wrongMagic = good;
        wrongMagic[0] = 'X';
        // `good` must be longer than 40 bytes. With fewer, size() - 40 would wrap round to a huge
        // count and substr() would return the whole text undamaged.
        return {
            {"empty", ""},
            {"cut inside the header", good.substr(0, 12)},
            {"cut inside a tile", good.substr(0, good.size() - 40)},
            {"a byte flipped in a tile", flipped},
            {"not a navmesh", wrongMagic},
            {"longer than written", good + std::string(64, '\7')},
        };
    }

    // Lasts as long as the fixture object, which gtest makes anew for each test: the runs of one
    // test share these files, and other tests do not see them.
    ScratchFolder folder_;
};

TEST_F(NavMeshStoreTest, ALevelIsBuiltOnceThenLoadedAsBaked) {
    std::string built;
    {
        // The inner scope ends the first engine before the second starts, so only the file can
        // carry the navmesh over.
        Run first = start();
        EXPECT_EQ(first.nav->buildCount(), 1);
        ASSERT_NE(first.nav->navMesh(), nullptr);
        built = first.nav->navMesh()->toBytes();
    }
    ASSERT_TRUE(std::filesystem::is_regular_file(dataFolderFile()));

    Run second = start();
    EXPECT_EQ(second.nav->buildCount(), 0);
    ASSERT_NE(second.nav->navMesh(), nullptr);
    // Compared byte by byte, so saving and loading may neither lose nor reorder anything.
    EXPECT_EQ(second.nav->navMesh()->toBytes(), built);
    EXPECT_TRUE(second.nav->bakeMatchesScene());
    // The loaded navmesh answers as the built one did: the wall is carved out.
    EXPECT_GT(second.nav->navMesh()->samplePosition({-4, 0, 0}, 2)->distance, 0.5f);

    // A scene that moved since its navmesh was made no longer matches it.
    second.engine->world().findObject("Wall")->transform().setPosition({3, 1, 0});
    // Nothing was reloaded here: the navmesh is compared with the world as it now stands.
    EXPECT_FALSE(second.nav->bakeMatchesScene());
}

TEST_F(NavMeshStoreTest, ALevelWhoseGeometryChangedGetsARebuiltNavmesh) {
    (void)start();
    const std::string moved = movedWall();
    {
        Run changed = start(moved);
        // The file from the first run is there and intact, yet it must not be used for the moved
        // wall.
        EXPECT_EQ(changed.nav->buildCount(), 1);
        EXPECT_TRUE(logged(dataFolderFile().string(), "other geometry"));
        // Where the wall stood is open ground now.
        EXPECT_LT(changed.nav->navMesh()->samplePosition({-4, 0, 0}, 2)->distance, 0.15f);
    }
    // The rebuilt navmesh replaced the old one in the folder.
    Run again = start(moved);
    // The same moved scene again: had the old file stayed in place, this run would have to build
    // too.
    EXPECT_EQ(again.nav->buildCount(), 0);
    EXPECT_TRUE(again.nav->bakeMatchesScene());
}

TEST_F(NavMeshStoreTest, ADamagedBakedNavmeshIsRebuiltWithALogLine) {
    (void)start();
    const std::string good = readBytes(dataFolderFile());
    // Makes sure the cuts in damagesOf() leave something out and fall inside the file.
    ASSERT_GT(good.size(), 100u);
    for (const Damage& d : damagesOf(good)) {
        SCOPED_TRACE(d.what);
        writeBytes(dataFolderFile(), d.bytes);
        {
            Run damaged = start();
            EXPECT_EQ(damaged.nav->buildCount(), 1);
            ASSERT_NE(damaged.nav->navMesh(), nullptr);
            EXPECT_TRUE(logged(dataFolderFile().string(), "damaged"));
        }
        // Equal bytes also show that building the same scene twice gives the same navmesh.
        EXPECT_EQ(readBytes(dataFolderFile()), good) << "the rebuilt navmesh is saved over it";
    }
}

TEST_F(NavMeshStoreTest, ANavmeshBakedWithTheGameIsLoadedNotBuilt) {
    const NavBake baked = bake();
    EXPECT_TRUE(baked.problems.empty());
    EXPECT_EQ(baked.baked, 2) << "arena and gap; the bare scene has nothing to walk on";
    EXPECT_TRUE(std::filesystem::is_regular_file(bakedWithGame()));
    EXPECT_FALSE(std::filesystem::exists(bakedDir() / NavMeshStore::fileName("bare")));

    // The first round has no data folder at all, the second has an empty one; the game's bake must
    // serve both.
    for (bool withDataFolder : {false, true}) {
        SCOPED_TRACE(withDataFolder);
        Run run = start("", withDataFolder);
        EXPECT_EQ(run.nav->buildCount(), 0);
        EXPECT_TRUE(run.nav->meshIsBaked());
        EXPECT_TRUE(run.nav->bakeMatchesScene());
        EXPECT_GT(run.nav->navMesh()->samplePosition({-4, 0, 0}, 2)->distance, 0.5f);
    }
    EXPECT_FALSE(std::filesystem::exists(dataFolderFile())) << "nothing to keep in the data folder";
}

TEST_F(NavMeshStoreTest, ASceneChangedSinceTheBakeIsBuiltAndKeptInTheDataFolder) {
    (void)bake();
    const std::string baked = readBytes(bakedWithGame());
    const std::string moved = movedWall();
    {
        Run changed = start(moved);
        // The game's bake still describes the wall in its old place, so it is passed over and a
        // navmesh is built.
        EXPECT_EQ(changed.nav->buildCount(), 1);
        EXPECT_FALSE(changed.nav->meshIsBaked());
        EXPECT_LT(changed.nav->navMesh()->samplePosition({-4, 0, 0}, 2)->distance, 0.15f);
        // Other geometry in the game's own bake is no news to a player.
        EXPECT_FALSE(logged(bakedWithGame().string(), "other geometry"));
    }
    Run again = start(moved);
    // Again the game's bake does not match, but the navmesh saved by the run before does.
    EXPECT_EQ(again.nav->buildCount(), 0);
    EXPECT_FALSE(again.nav->meshIsBaked()) << "read from the data folder";
    EXPECT_TRUE(again.nav->bakeMatchesScene());
    EXPECT_EQ(readBytes(bakedWithGame()), baked) << "the game's bake is only read";
}

TEST_F(NavMeshStoreTest, ADamagedNavmeshBakedWithTheGameIsBuiltWithALogLine) {
    (void)bake();
    const std::string good = readBytes(bakedWithGame());
    for (const Damage& d : damagesOf(good)) {
        SCOPED_TRACE(d.what);
        writeBytes(bakedWithGame(), d.bytes);
        // Without this, the navmesh saved in the round before would be loaded and buildCount()
        // would stay 0. In the first round there is no file, and remove() then simply returns
        // false.
        std::filesystem::remove(dataFolderFile());
        Run damaged = start();
        EXPECT_EQ(damaged.nav->buildCount(), 1);
        EXPECT_FALSE(damaged.nav->meshIsBaked());
        ASSERT_NE(damaged.nav->navMesh(), nullptr);
        EXPECT_TRUE(logged(bakedWithGame().string(), "damaged"));
        EXPECT_EQ(readBytes(bakedWithGame()), d.bytes) << "the game's bake is only read";
        // `good` came from the bake, so a navmesh built in a run has the same bytes as one baked
        // with the game.
        EXPECT_EQ(readBytes(dataFolderFile()), good) << "the data folder keeps the one built";
    }
}

TEST_F(NavMeshStoreTest, ABakeIntoAFolderThatCannotBeMadeSaysSo) {
    // A plain file now holds the folder's name, so the folder cannot be created.
    writeBytes(bakedDir(), "a file where the folder goes");
    const NavBake baked = bake();
    EXPECT_EQ(baked.baked, 0);
    // The failure is reported once for the folder, not once for each scene that could have been
    // baked.
    ASSERT_EQ(baked.problems.size(), 1u);
    EXPECT_NE(baked.problems[0].find(bakedDir().string()), std::string::npos);
}

TEST(NavMeshBytes, EveryCutShortCopyReadsAsNothing) {
    Log::setEcho(false);
    EngineOptions options;
    options.contentDir = BW_TEST_FIXTURES "/nav";
    Engine engine(options);
    NavSystem& nav = engine.install<NavSystem>(engine);
    ASSERT_TRUE(engine.scenes().loadNow("gap"));
    ASSERT_NE(nav.navMesh(), nullptr);
    const std::string bytes = nav.navMesh()->toBytes();
    const NavBuildSettings& settings = nav.navMesh()->settings();
    // The whole text must read back first; otherwise the loop below would pass for a reader that
    // refuses everything.
    ASSERT_NE(NavMesh::fromBytes(bytes, settings), nullptr);
    // Runs from 0 bytes to one short of the whole, so cuts at the edges between parts are tried as
    // well as cuts inside them.
    for (size_t size = 0; size < bytes.size(); ++size)
        ASSERT_EQ(NavMesh::fromBytes(std::string_view(bytes).substr(0, size), settings), nullptr)
            << "cut to " << size << " of " << bytes.size() << " bytes";
}

}  // namespace
}  // namespace bw::test
