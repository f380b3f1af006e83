#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/png_image.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

// The bot's run of level 3 at 60 frames per second: the menu before its start tap, and a moment
// in slow motion at the first group.
constexpr int kMenuFrame = 20;
constexpr int kSlicingFrame = 150;

bool haveDisplayServer() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// Distinct colours, quantised to 4 bits a channel, in the PNG; 0 when it cannot be read.
size_t colourCount(const std::filesystem::path& png) {
    const std::optional<PngImage> image = PngImage::read(png);
    return image ? image->coarseColourCount() : 0;
}

std::filesystem::path shoot(const ScratchFolder& folder, const std::string& name, int frame) {
    const auto png = folder / (name + ".png");
    // The GL driver's own allocations at exit are not the game's leaks.
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1024x24' " +
        std::string(BW_GAME_BINARY) + " --scene 6 --bot --size 270x480" + " --data-dir " +
        (folder / (name + "-data")).string() + " --screenshot " + png.string() +
        " --screenshot-frame " + std::to_string(frame) + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    return png;
}

TEST(WindowScreenshot, TheMenuAndASlicingMomentOfLevelThreeAreDrawn) {
    if (!haveDisplayServer()) GTEST_SKIP() << "no xvfb-run to start a display server";
    // A blank or single-colour frame has a handful of colours; a drawn level has hundreds.
    const ScratchFolder folder;
    EXPECT_GT(colourCount(shoot(folder, "menu", kMenuFrame)), 50u);
    EXPECT_GT(colourCount(shoot(folder, "slicing", kSlicingFrame)), 50u);
}

}  // namespace
}  // namespace bw::test
