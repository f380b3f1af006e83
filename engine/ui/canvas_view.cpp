/*
 * Builds a snapshot that converts between canvas points and screen pixels. of() fills it from the
 * canvas mode: a screen canvas leaves camera_ null, which makes both conversions return their
 * input, while a world canvas stores the camera and the object's matrix. The optional slide then
 * changes only that stored matrix, so later conversions in both directions agree on the shifted
 * place.
 */
#include "engine/ui/canvas_view.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/screen.h"
#include "engine/scene/transform.h"

namespace bw {

std::optional<CanvasView> CanvasView::of(const Canvas& canvas, const Screen& screen) {
    CanvasView view;
    view.canvas_ = &canvas;
    if (canvas.mode == CanvasMode::ScreenSpace) {
        // Rects grow up from the bottom left; the insets are given top down.
        const SafeInsets& inset = screen.safeInsets;
        view.rootRect_ = {
            {float(inset.left), float(inset.bottom)},
            {float(inset.left) + screen.safeWidth(), float(inset.bottom) + screen.safeHeight()}};
        view.fullRect_ = {{0, 0}, {float(screen.width), float(screen.height)}};
        view.unitScale_ = canvas.scaleFactor(screen);
        return view;
    }
    const Camera* camera = canvas.camera();
    if (!camera) return std::nullopt;
    view.camera_ = camera;
    view.canvasToWorld_ = canvas.transform().localToWorld();
    view.rootRect_ = {-canvas.worldSize * 0.5f, canvas.worldSize * 0.5f};
    view.fullRect_ = view.rootRect_;
    // Set before the slide, which reads it both to skip canvases behind the near plane and to
    // convert pixels back to world units.
    view.depth_ = camera->worldToScreenPoint(canvas.transform().position()).z;
    if (canvas.keepOnScreen) view.slideOnScreen(screen);
    return view;
}

void CanvasView::slideOnScreen(const Screen& screen) {
    if (depth_ <= camera_->nearClip) return;
    glm::vec2 low{1e9f}, high{-1e9f};
    for (const glm::vec2 corner :
         {rootRect_.min, rootRect_.max, glm::vec2(rootRect_.min.x, rootRect_.max.y),
          glm::vec2(rootRect_.max.x, rootRect_.min.y)}) {
        const auto at = toScreen(corner);
        // A corner at or behind the near plane has no pixel position, so the bounds would be
        // incomplete; the canvas stays where it is.
        if (!at) return;
        low = glm::min(low, *at);
        high = glm::max(high, *at);
    }
    const float margin = std::max(0.0f, canvas_->screenMargin);
    const glm::vec2 lowest{margin}, highest = glm::vec2(screen.width, screen.height) - margin;
    glm::vec2 shift{0};
    // Each axis is solved alone. With a width of 1000 and a margin of 8 the limits are 8 and 992:
    // bounds of -20 to 80 shift by 28, and bounds of -100 to 1000 are too wide, so they shift by
    // 50 to centre on 500.
    for (int axis = 0; axis < 2; ++axis) {
        // Too big to fit: centre it on the screen.
        if (high[axis] - low[axis] > highest[axis] - lowest[axis])
            shift[axis] = (lowest[axis] + highest[axis] - low[axis] - high[axis]) * 0.5f;
        else if (low[axis] < lowest[axis])
            shift[axis] = lowest[axis] - low[axis];
        else if (high[axis] > highest[axis])
            shift[axis] = highest[axis] - high[axis];
    }
    if (shift == glm::vec2(0)) return;
    const glm::vec2 centre = (low + high) * 0.5f;
    // Both points are taken at the same depth, so their difference moves the canvas sideways in
    // the view and not towards the camera.
    const glm::vec3 moved = camera_->screenToWorldPoint(glm::vec3(centre + shift, depth_)) -
                            camera_->screenToWorldPoint(glm::vec3(centre, depth_));
    // Multiplied on the left because the movement is in world space, not along the canvas's own
    // axes.
    canvasToWorld_ = glm::translate(glm::mat4(1), moved) * canvasToWorld_;
}

std::optional<glm::vec2> CanvasView::toScreen(glm::vec2 canvasPoint) const {
    if (!camera_) return canvasPoint;
    const glm::vec3 world = glm::vec3(canvasToWorld_ * glm::vec4(canvasPoint, 0, 1));
    const glm::vec3 screen = camera_->worldToScreenPoint(world);
    if (screen.z <= camera_->nearClip) return std::nullopt;
    return glm::vec2(screen);
}

std::optional<glm::vec2> CanvasView::fromScreen(glm::vec2 screenPoint) const {
    if (!camera_) return screenPoint;
    const Ray ray = camera_->screenPointToRay(screenPoint);
    const glm::vec3 origin = glm::vec3(canvasToWorld_[3]);
    // The normal is left unnormalised; its length appears above and below the line in the distance
    // division and cancels out.
    const glm::vec3 normal = glm::cross(glm::vec3(canvasToWorld_[0]), glm::vec3(canvasToWorld_[1]));
    const float facing = glm::dot(ray.direction, normal);
    // The ray runs almost parallel to the plane, or the canvas has a zero scale, and dividing
    // would give a meaningless distance.
    if (std::abs(facing) < 1e-9f) return std::nullopt;
    const float distance = glm::dot(origin - ray.origin, normal) / facing;
    if (distance < 0) return std::nullopt;
    const glm::vec4 local = glm::inverse(canvasToWorld_) * glm::vec4(ray.at(distance), 1);
    return glm::vec2(local);
}

}  // namespace bw
