#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/base/data_folder.h"
#include "engine/platform/base/log.h"
#include "engine/platform/scripted_input.h"
#include "engine/platform/services/local_publisher.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "game/core/game_systems.h"
#include "game/core/saved_keys.h"
#include "game/progression/armory_data.h"

namespace bw::test {

// The game's own content with the swords test scenes over it, and a data folder of its own that
// outlives a run, so a test can end a run and start the next on the same saves.
class SwordsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    SwordsTest() {
        Log::setEcho(false);
        Log::clear();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("bw_swords_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dataDir_);
        newRun();
    }
    ~SwordsTest() override {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // Ends the current run (if any) and starts the next one on the same data folder.
    void newRun() {
        engine_.reset();
        EngineOptions options;
        options.contentOverlayDir = BW_TEST_FIXTURES "/swords";
        options.dataDir = dataDir_;
        engine_ = std::make_unique<Engine>(options);
        installGameSystems(*engine_, true);
        engine_->setInputSource(&input_);
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    ArmoryData& armory() { return ArmoryData::Get(); }
    LocalPublisher& publisher() { return *engine_->system<LocalPublisher>(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    std::string savedFile() { return engine_->data().readText(ArmoryData::kFileName).value_or(""); }
    void writeSavedFile(const std::string& text) {
        engine_->data().writeTextAtomic(ArmoryData::kFileName, text);
    }
    // Files moved out of the way next to the save.
    int keptAsideCount() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir_))
            if (entry.path().filename().string().starts_with("armoryData.json.corrupt")) ++count;
        return count;
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(kFrame);
    }
    void realSeconds(float seconds) { frames(int(seconds / kFrame + 0.5f)); }
    void loadLevel() {
        ASSERT_TRUE(engine_->scenes().loadNow("swordsLevel"));
        frames(3);
    }

private:
    std::filesystem::path dataDir_;
    ScriptedInput input_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace bw::test
