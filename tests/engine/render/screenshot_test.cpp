/*
 * Renders the showcase scene through the windowed run loop in a child process, then checks the PNG
 * it saved. The fixture starts a display server and picks the file path. The child loads the
 * scene, draws it and answers only with an integer and the file on disk. The parent reads that
 * file back and judges its size, its variety of colours and its rough layout, so there is no
 * reference image to keep up to date.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/window/window_run.h"
#include "tests/support/png_image.h"
#include "tests/support/virtual_display.h"

namespace bw::test {
namespace {

// The mean of each channel scaled from bytes to 0..1; alpha is left out.
glm::vec3 averageOfRow(const PngImage& image, int y) {
    glm::vec3 sum{0};
    for (int x = 0; x < image.width; ++x) {
        const uint8_t* p = image.pixel(x, y);
        sum += glm::vec3(p[0], p[1], p[2]);
    }
    return sum / float(image.width) / 255.0f;
}

// How the windowed run in the child process ended.
enum RunResult { Saved = 0, Failed = 1, NoWindow = 3, NoScene = 4, WrongFrame = 5 };

// The showcase in a window, saving frame 20 to `shot`.
int runShowcase(const std::filesystem::path& shot) {
    Log::setEcho(false);
    int result = Failed;
    {
        EngineOptions options;
        options.contentDir = BW_TEST_FIXTURES "/render";
        Engine engine(options);
        if (!engine.scenes().loadNow("showcase")) return NoScene;
        WindowRunOptions run;
        run.screenshot = shot;
        run.screenshotFrame = 20;
        run.fixedStep = 1.0f / 60.0f;
        run.window.vsync = false;
        result = runWindowed(engine, run);
        // The log tells a missing window from other failures, so the parent can skip the test
        // instead of failing it.
        if (result != 0 && Log::contains("No window")) result = NoWindow;
        if (result == 0 && engine.time().frameCount() != 20) result = WrongFrame;
    }
    return result;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        display_ = VirtualDisplay::start(why);
        if (!display_) GTEST_SKIP() << "no display server: " << why;
        // The process id keeps test processes running at the same time from writing the same file.
        shot_ = std::filesystem::temp_directory_path() /
                ("bw-showcase-" + std::to_string(::getpid()) + ".png");
    }
    void TearDown() override {
        // The error_code overload does not throw, which matters when no file was ever saved.
        std::error_code ec;
        std::filesystem::remove(shot_, ec);
    }

    std::unique_ptr<VirtualDisplay> display_;
    std::filesystem::path shot_;
};

TEST_F(ScreenshotTest, TheShowcaseSceneIsDrawnAndSaved) {
    const int result = display_->runInChild([&] { return runShowcase(shot_); });
    if (result == NoWindow) GTEST_SKIP() << "no GLES 3 context on this display";
    ASSERT_EQ(result, Saved);

    const std::optional<PngImage> image = PngImage::read(shot_);
    ASSERT_TRUE(image) << "the PNG reads back";
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
    std::set<uint32_t> colours;
    // Samples every seventh pixel. A row of 540 is 77 * 7 + 1 pixels, so the sampled columns shift
    // from row to row.
    for (size_t i = 0; i < image->rgba.size(); i += 4 * 7)
        colours.insert(uint32_t(image->rgba[i]) << 16 | uint32_t(image->rgba[i + 1]) << 8 |
                       image->rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "not one flat colour";
    const glm::vec3 top = averageOfRow(*image, 0);
    const glm::vec3 bottom = averageOfRow(*image, image->height - 1);
    EXPECT_GT(top.b, top.r) << "sky at the top";
    EXPECT_GT(bottom.g, bottom.r) << "the green floor at the bottom";
    EXPECT_GT(bottom.g, bottom.b);
}

}  // namespace
}  // namespace bw::test
