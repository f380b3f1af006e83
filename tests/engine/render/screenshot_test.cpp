#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/window/window_run.h"
#include "virtual_display.h"

namespace bw::test {
namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
    glm::vec3 averageOfRow(int y) const {
        glm::vec3 sum{0};
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
            sum += glm::vec3(p[0], p[1], p[2]);
        }
        return sum / float(width) / 255.0f;
    }
};

std::optional<Image> readPng(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Image image{w, h, std::vector<uint8_t>(data, data + size_t(w) * h * 4)};
    stbi_image_free(data);
    return image;
}

// How the windowed run in the child process ended.
enum RunResult { Saved = 0, Failed = 1, NoWindow = 3, NoScene = 4, WrongFrame = 5 };

// The showcase in a window on `display`, saving frame 20 to `shot`. It runs in a child process:
// the GL driver and SDL keep a few allocations to the end, which the leak checker would count
// against this test program, and the display setting stays out of it.
int runShowcaseInChild(const std::string& display, const std::filesystem::path& shot) {
    const pid_t pid = ::fork();
    if (pid != 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : Failed;
    }
    ::setenv("DISPLAY", display.c_str(), 1);
    Log::setEcho(false);
    int result = Failed;
    {
        EngineOptions options;
        options.contentDir = BW_TEST_FIXTURES "/render";
        Engine engine(options);
        if (!engine.scenes().loadNow("showcase")) ::_exit(NoScene);
        WindowRunOptions run;
        run.screenshot = shot;
        run.screenshotFrame = 20;
        run.fixedStep = 1.0f / 60.0f;
        run.window.vsync = false;
        result = runWindowed(engine, run);
        if (result != 0 && Log::contains("No window")) result = NoWindow;
        if (result == 0 && engine.time().frameCount() != 20) result = WrongFrame;
    }
    ::_exit(result);
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        display_ = VirtualDisplay::start(why);
        if (!display_) GTEST_SKIP() << "no display server: " << why;
        shot_ = std::filesystem::temp_directory_path() /
                ("bw-showcase-" + std::to_string(::getpid()) + ".png");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove(shot_, ec);
    }

    std::unique_ptr<VirtualDisplay> display_;
    std::filesystem::path shot_;
};

TEST_F(ScreenshotTest, TheShowcaseSceneIsDrawnAndSaved) {
    const int result = runShowcaseInChild(display_->name(), shot_);
    if (result == NoWindow) GTEST_SKIP() << "no GLES 3 context on this display";
    ASSERT_EQ(result, Saved);

    const std::optional<Image> image = readPng(shot_);
    ASSERT_TRUE(image) << "the PNG reads back";
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < image->rgba.size(); i += 4 * 7)
        colours.insert(uint32_t(image->rgba[i]) << 16 | uint32_t(image->rgba[i + 1]) << 8 |
                       image->rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "not one flat colour";
    const glm::vec3 top = image->averageOfRow(0);
    const glm::vec3 bottom = image->averageOfRow(image->height - 1);
    EXPECT_GT(top.b, top.r) << "sky at the top";
    EXPECT_GT(bottom.g, bottom.r) << "the green floor at the bottom";
    EXPECT_GT(bottom.g, bottom.b);
}

}  // namespace
}  // namespace bw::test
