#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/platform/base/data_folder.h"
#include "game/core/saved_keys.h"
#include "game/progression/armoury_data.h"
#include "tests/game/core/game_engine_test.h"

namespace bw::test {

// The game's own content with the swords test scenes over it, and a data folder of its own that
// outlives a run, so a test can end a run and start the next on the same saves.
class SwordsTest : public GameEngineTest {
protected:
    SwordsTest() : GameEngineTest(runOptions(freshDataDir())) {}
    ~SwordsTest() override {
        stop();
        std::filesystem::remove_all(dataDir());
    }

    // Ends the current run and starts the next one on the same data folder.
    void newRun() { start(runOptions(dataDir())); }

    ArmouryData& armoury() { return ArmouryData::current(); }

    std::string savedFile() {
        return engine().data().readText(ArmouryData::kFileName).value_or("");
    }
    void writeSavedFile(const std::string& text) {
        EXPECT_TRUE(engine().data().writeTextAtomic(ArmouryData::kFileName, text));
    }
    // Files moved out of the way next to the save.
    int keptAsideCount() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
            if (entry.path().filename().string().starts_with("armoryData.json.corrupt")) ++count;
        return count;
    }

    void loadLevel() {
        ASSERT_TRUE(engine().scenes().loadNow("swordsLevel"));
        frames(3);
    }
    // A data folder of its own that outlives a run; the process id keeps checkouts that run the
    // suite at once apart.
    static std::filesystem::path dataDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::temp_directory_path() /
               ("bw_swords_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
                info->name());
    }

    // A file's bytes; for a folder, each file in it as "name: bytes" lines.
    static std::string contentsOf(const std::filesystem::path& path) {
        if (std::filesystem::is_directory(path)) {
            std::string listing;
            for (const auto& entry : std::filesystem::directory_iterator(path))
                listing +=
                    entry.path().filename().string() + ": " + contentsOf(entry.path()) + "\n";
            return listing;
        }
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // What was kept aside next to the save, by name.
    std::map<std::string, std::string> keptAside() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("armoryData.json.corrupt")) files[name] = contentsOf(entry.path());
        }
        return files;
    }
    // A run on the saves in `data`.
    static EngineOptions runOptions(const std::filesystem::path& data) {
        EngineOptions options = overRealContent("swords");
        options.dataDir = data;
        return options;
    }

private:
    static std::filesystem::path freshDataDir() {
        std::filesystem::remove_all(dataDir());
        return dataDir();
    }
};

}  // namespace bw::test
