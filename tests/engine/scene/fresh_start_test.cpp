#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/base/log.h"
#include "engine/platform/base/preference_store.h"
#include "engine/platform/base/written_files.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

// Counts what a system hears of a fresh start.
struct Listener : EngineSystem {
    void savedDataErased() override { ++erased; }
    int erased = 0;
};

struct Saver : Component {
    void onRemove() override { engine().prefs().setInt("saved on the way out", 1); }
};

class FreshStart : public ::testing::Test {
protected:
    void SetUp() override { Log::setEcho(false); }
    void TearDown() override {
        Log::clear();
        Log::setEcho(true);
    }
    std::unique_ptr<Engine> engineOn(const ScratchFolder& folder) {
        EngineOptions options;
        options.dataDir = folder.root();
        return std::make_unique<Engine>(options);
    }
    WrittenFiles files() {
        WrittenFiles files;
        files.add(std::string(PreferenceStore::kFileName), {"-wal", "-shm"}).add("save.json");
        return files;
    }
};

TEST_F(FreshStart, WipesTheNamedFilesAndEveryPreferenceAtTheEndOfTheFrame) {
    const ScratchFolder folder;
    auto engine = engineOn(folder);
    Listener& listener = engine->install<Listener>();
    engine->prefs().setInt("coins", 400);
    engine->world().createObject("Leaving")->addComponent<Saver>();
    writeBytes(folder / "save.json", "{}");
    writeBytes(folder / "other.json", "{}");
    engine->frame(1.0f / 60);
    ASSERT_TRUE(std::filesystem::exists(folder / "prefs.sqlite"));

    engine->requestFreshStart(files(), 0);
    EXPECT_TRUE(engine->prefs().hasKey("coins")) << "not before the frame ends";
    engine->frame(1.0f / 60);
    EXPECT_EQ(listener.erased, 1);
    EXPECT_FALSE(engine->prefs().hasKey("coins"));
    // What the old scene wrote as it went is wiped too.
    EXPECT_FALSE(engine->prefs().hasKey("saved on the way out"));
    EXPECT_FALSE(std::filesystem::exists(folder / "save.json"));
    EXPECT_TRUE(std::filesystem::exists(folder / "other.json"));
    EXPECT_EQ(engine->world().findObject("Leaving"), nullptr);
    // The store goes on saving into a new file.
    engine->prefs().setInt("coins", 5);
    ASSERT_TRUE(engine->prefs().flush());
    engine.reset();
    EXPECT_EQ(engineOn(folder)->prefs().getInt("coins"), 5);
}

// A second copy of the game on the same folder keeps its preferences in memory; wiping the
// first copy's files beneath it is not its to do.
TEST_F(FreshStart, IsRefusedWhileAnotherCopyHoldsTheFolder) {
    const ScratchFolder folder;
    auto first = engineOn(folder);
    first->prefs().setInt("coins", 400);
    ASSERT_TRUE(first->prefs().flush());
    writeBytes(folder / "save.json", "{}");
    auto second = engineOn(folder);
    ASSERT_EQ(second->prefs().storage(), PreferenceStore::Storage::Locked);
    Listener& listener = second->install<Listener>();
    second->requestFreshStart(files(), 0);
    second->frame(1.0f / 60);
    EXPECT_EQ(listener.erased, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "save.json"));
    EXPECT_TRUE(Log::contains("Fresh start refused"));
    second.reset();
    EXPECT_EQ(first->prefs().getInt("coins"), 400);
}

}  // namespace
}  // namespace bw::test
