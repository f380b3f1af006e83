#pragma once

#include <filesystem>
#include <optional>

#include "engine/window/gl_window.h"

namespace bw {

class Engine;
struct AppOptions;

struct WindowRunOptions {
    WindowOptions window;
    std::optional<int> frames;  // stop after this many frames
    // Saved as a PNG right after frame `screenshotFrame` is drawn; the run then ends.
    std::optional<std::filesystem::path> screenshot;
    int screenshotFrame = 60;
    // The longest real step one frame may take, seconds (a hitch or a debugger stop).
    float maxFrameStep = 0.1f;
    // A virtual clock: each frame takes this long whatever the real clock says (repeatable
    // screenshots).
    std::optional<float> fixedStep;
    // Off when something else drives Input (the bot).
    bool windowInput = true;
};

// The window run the command line asks for: its size, frame count and screenshot. A screenshot
// run uses a virtual clock at 60 frames per second so it shows the same frame every time.
WindowRunOptions windowRunOptions(const AppOptions& app);

// Runs the engine in a window with the GLES 3 renderer and the real clock until the window is
// closed, `frames` have run or the screenshot is saved; then Engine::quit(). Going to the
// background pauses the engine. 0 on success; 1 when no window could be opened or the
// screenshot could not be saved.
int runWindowed(Engine& engine, const WindowRunOptions& options);

}  // namespace bw
