#pragma once

#include <optional>

#include "engine/render/ui_draw_list.h"
#include "engine/ui/canvas.h"

namespace bw {

// How a canvas's plane meets the screen this frame: the identity for screen canvases, the camera's
// projection of the canvas object's local x/y plane for world canvases.
class CanvasView {
public:
    // Null for a world canvas without a camera.
    [[nodiscard]] static std::optional<CanvasView> of(const Canvas& canvas, const Screen& screen);

    const Canvas& canvas() const { return *canvas_; }
    // What screen canvases lay out in: the safe area.
    UiRectF rootRect() const { return rootRect_; }
    // The whole screen (the root rect on world canvases).
    UiRectF fullRect() const { return fullRect_; }
    float unitScale() const { return unitScale_; }
    bool inWorld() const { return camera_ != nullptr; }
    // Camera distance of the canvas centre (0 for screen canvases).
    float depth() const { return depth_; }

    // Pixels; null when the point is at or behind the camera's near plane.
    [[nodiscard]] std::optional<glm::vec2> toScreen(glm::vec2 canvasPoint) const;
    // The canvas point under a screen point; null when the pointer's ray misses the plane.
    [[nodiscard]] std::optional<glm::vec2> fromScreen(glm::vec2 screenPoint) const;

private:
    // Slides a world canvas across the view until its rect is inside the screen's margin.
    void slideOnScreen(const Screen& screen);

    const Canvas* canvas_ = nullptr;
    const Camera* camera_ = nullptr;
    glm::mat4 canvasToWorld_{1};
    UiRectF rootRect_;
    UiRectF fullRect_;
    float unitScale_ = 1;
    float depth_ = 0;
};

}  // namespace bw
