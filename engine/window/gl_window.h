#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace bw {

struct WindowOptions {
    std::string title = "Blade Warp";
    int width = 540;  // in window points; the drawable may have more pixels on a high-dpi screen
    int height = 960;
    bool vsync = true;
    bool resizable = true;
};

// An SDL window with a current OpenGL ES 3.0 context (GLSL ES 3.00), on a desktop as on a phone.
class GlWindow {
public:
    // Null, with the reason in `error`, when no display or no GLES 3 context can be had.
    static std::unique_ptr<GlWindow> open(const WindowOptions& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    glm::ivec2 drawableSize() const;  // pixels
    glm::ivec2 windowSize() const;    // points, the unit of mouse positions
    float dpi() const;                // 0 when the platform does not tell
    void swap();

private:
    GlWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}
    SDL_Window* window_;
    void* context_;
};

}  // namespace bw
