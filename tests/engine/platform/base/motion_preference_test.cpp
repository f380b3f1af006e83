/*
 * Checks how reducedMotionAskedIn reads the animation switch from GTK settings files. Each test
 * writes settings.ini files under a temporary directory through the settings() helper and passes
 * the directory above the toolkit folders. A missing file, a missing key or unreadable text has to
 * mean full motion.
 */
#include "engine/platform/base/motion_preference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace bw::test {
namespace {

class MotionPreference : public ::testing::Test {
protected:
    void SetUp() override {
        // The name can repeat between runs, so leftovers are removed before the test starts.
        dir_ = std::filesystem::temp_directory_path() /
               ("bw-motion-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void settings(const std::string& toolkit, const std::string& text) {
        std::filesystem::create_directories(dir_ / toolkit);
        // The temporary stream truncates the old file and closes at the end of the statement, so
        // each case is complete on disk before it is read.
        std::ofstream(dir_ / toolkit / "settings.ini") << text;
    }
    std::filesystem::path dir_;
};

TEST_F(MotionPreference, TheDesktopsAnimationSwitchDecides) {
    struct Case {
        const char* text;
        bool reduced;
    };
    const Case cases[] = {
        {"[Settings]\ngtk-enable-animations=false\n", true},
        {"[Settings]\ngtk-enable-animations = 0\n", true},
        {"[Settings]\ngtk-theme-name=Adwaita\ngtk-enable-animations=true\n", false},
        {"[Settings]\ngtk-theme-name=Adwaita\n", false},
        {"not an ini file at all", false},
    };
    for (const Case& c : cases) {
        settings("gtk-3.0", c.text);
        EXPECT_EQ(reducedMotionAskedIn(dir_), c.reduced) << c.text;
    }
}

TEST_F(MotionPreference, NoSettingsMeansFullMotionAndTheNewerToolkitWins) {
    EXPECT_FALSE(reducedMotionAskedIn(dir_));
    settings("gtk-3.0", "gtk-enable-animations=false\n");
    // The gtk-3.0 file alone would ask for reduced motion, so a false result shows that gtk-4.0
    // was preferred.
    settings("gtk-4.0", "gtk-enable-animations=true\n");
    EXPECT_FALSE(reducedMotionAskedIn(dir_));
}

}  // namespace
}  // namespace bw::test
