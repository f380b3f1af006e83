/*
 * Turns command-line options into a window run and drives the engine frame by frame until
 * something ends it. Each pass of the loop refreshes the screen size, drains the SDL queue, then
 * either idles while paused or waits out the frame cap, steps the engine and swaps. SDL events are
 * first sorted into quit, background and foreground; whatever is left goes to the input source.
 * Setup and teardown mirror each other: the window comes before the render backend, and the
 * backend is dropped before the window closes.
 */
#include "engine/window/window_run.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/platform/app/app_options.h"
#include "engine/platform/base/log.h"
#include "engine/render/gles_backend.h"
#include "engine/render/render_system.h"
#include "engine/time/frame_pacer.h"
#include "engine/time/time.h"
#include "engine/window/internal/sdl_input.h"

namespace bw {

namespace {

enum class AppEvent { None, Quit, Background, Foreground };

// Minimizing a desktop window and a mobile app leaving the screen both count as Background, so the
// loop has one pause path. None means the event is left for input.
AppEvent appEventOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return AppEvent::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
            return AppEvent::Background;
        case SDL_APP_DIDENTERFOREGROUND:
            return AppEvent::Foreground;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) return AppEvent::Background;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) return AppEvent::Foreground;
            return AppEvent::None;
        default:
            return AppEvent::None;
    }
}

double steadySeconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// Measures the time between successive steps. With a fixed step the measurement is discarded and
// the same value comes back each time.
class FrameClock {
public:
    explicit FrameClock(std::optional<float> fixedStep) : fixedStep_(fixedStep) { restart(); }
    void restart() { last_ = SDL_GetPerformanceCounter(); }
    float step() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = double(now - last_) / double(SDL_GetPerformanceFrequency());
        last_ = now;
        return fixedStep_ ? *fixedStep_ : float(seconds);
    }

private:
    std::optional<float> fixedStep_;
    Uint64 last_ = 0;
};

void updateScreen(Engine& engine, const GlWindow& window) {
    const glm::ivec2 size = window.drawableSize();
    Screen& screen = engine.screen();
    screen.width = size.x;
    screen.height = size.y;
    screen.reportedDpi = window.dpi();
}

}  // namespace

WindowRunOptions windowRunOptions(const AppOptions& app) {
    WindowRunOptions o;
    o.window.width = app.width;
    o.window.height = app.height;
    o.frames = app.frames;
    o.windowInput = !app.bot;
    if (app.screenshot) {
        o.screenshot = *app.screenshot;
        o.screenshotFrame = app.screenshotFrame;
        o.fixedStep = 1.0f / 60.0f;
    }
    return o;
}

int runWindowed(Engine& engine, const WindowRunOptions& options) {
    std::string error;
    std::unique_ptr<GlWindow> window = GlWindow::open(options.window, error);
    if (!window) {
        Log::error("No window: " + error);
        return 1;
    }
    std::unique_ptr<GlesBackend> backend = GlesBackend::create();
    if (!backend) return 1;
    RenderSystem* renderer = engine.system<RenderSystem>();
    if (!renderer) renderer = &engine.install<RenderSystem>();
    renderer->setBackend(std::move(backend));

    SdlInput input;
    if (options.windowInput) engine.setInputSource(&input);
    engine.time().setMaximumDeltaTime(options.maxFrameStep);

    FrameClock clock(options.fixedStep);
    FramePacer pacer;
    bool running = true, paused = false;
    bool screenshotAsked = false;
    std::optional<bool> screenshotSaved;
    int result = 0;
    while (running) {
        SDL_Event e;
        updateScreen(engine, *window);
        const glm::vec2 drawable = window->drawableSize();
        // Pixels per window point: a 1000-point-wide window with 2000 drawable pixels gives 2. The
        // floor of 1 prevents division by zero when the window reports no size.
        const glm::vec2 scale = drawable / glm::max(glm::vec2(window->windowSize()), glm::vec2(1));
        while (SDL_PollEvent(&e)) {
            switch (appEventOf(e)) {
                case AppEvent::Quit:
                    running = false;
                    break;
                case AppEvent::Background:
                    // The flag lets the engine hear only real changes, even if several background
                    // events arrive in a row.
                    if (!paused) engine.setPaused(paused = true);
                    break;
                case AppEvent::Foreground:
                    if (paused) engine.setPaused(paused = false);
                    clock.restart();  // the time away is not a frame step
                    break;
                case AppEvent::None:
                    input.handle(e, drawable, scale);
                    break;
            }
        }
        if (!running) break;
        if (paused) {
            // The null event leaves whatever arrived in the queue for the poll above; the timeout
            // keeps a paused run from spinning.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        // The number of the frame about to run, so a limit of 3 stops after frame 3 is swapped.
        const int frame = engine.time().frameCount() + 1;
        if (options.screenshot && !screenshotAsked && frame >= options.screenshotFrame) {
            // The result may arrive during a later frame, so the callback fills a local that is
            // checked after each swap.
            renderer->takeScreenshot(*options.screenshot,
                                     [&](bool saved) { screenshotSaved = saved; });
            screenshotAsked = true;
        }
        // A virtual clock's run is for screenshots: no reason to make it wait.
        if (const int cap = options.fixedStep ? 0 : engine.time().frameRateCap(); cap > 0)
            if (const double wait = pacer.waitBeforeFrame(steadySeconds(), cap); wait > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        // Stepped after the cap's sleep, so the wait counts as part of the frame's time.
        engine.frame(clock.step());
        window->swap();
        if (screenshotSaved) {
            result = *screenshotSaved ? 0 : 1;
            running = false;
        }
        if (options.frames && frame >= *options.frames) running = false;
    }
    engine.quit();
    // The input source is a local, so the engine must let go of it before this function returns.
    if (options.windowInput) engine.setInputSource(nullptr);
    // The GL copies go while the context still exists.
    renderer->setBackend(nullptr);
    return result;
}

}  // namespace bw
