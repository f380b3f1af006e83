#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/ui/canvas_view.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_rect.h"

namespace bw {

class World;
class SceneObject;
class UiGraphic;
struct Screen;

// One element under a screen point.
struct UiHit {
    SceneObject* object = nullptr;
    UiGraphic* graphic = nullptr;
    int layer = 0;
};

// One pass over every enabled canvas: lays out the rects, collects what can be hit and, when given
// a draw list, builds the frame's triangles in draw order.
class UiTree {
public:
    void rebuild(World& world, const Screen& screen, double time, UiDrawList* drawList);

    // Raycast targets under the point, topmost first.
    std::vector<UiHit> raycastAll(glm::vec2 screenPoint) const;
    // The point in a laid-out object's own rect space, and that rect.
    [[nodiscard]] std::optional<glm::vec2> screenToLocal(const SceneObject& object,
                                                         glm::vec2 screenPoint) const;
    [[nodiscard]] std::optional<UiRectF> localRect(const SceneObject& object) const;

private:
    struct Frame {
        UiRectF rect;
        glm::mat3 toCanvas{1};  // for hits: without widgets' feedback scale
        glm::mat3 drawToCanvas{1};
        float alpha = 1;
        bool blocksRaycasts = true;
        bool clipped = false;
        UiRectF clip;
    };
    struct Target {
        SceneObject* object;
        UiGraphic* graphic;
        Frame frame;
        size_t view;
    };
    struct Placed {
        Frame frame;
        size_t view;
    };
    struct Pass;

    void visit(Pass& pass, SceneObject& object, const Frame& frame);
    void visitChildren(Pass& pass, SceneObject& object, const Frame& frame);
    static Frame childFrame(SceneObject& child, const UiRectF& rect, const Frame& parent);
    void draw(Pass& pass, SceneObject& object, const Frame& frame);
    bool hits(const Target& target, glm::vec2 screenPoint) const;
    UiRectF screenBounds(const Frame& frame, size_t view) const;

    std::vector<CanvasView> views_;
    std::vector<Target> targets_;  // draw order
    std::unordered_map<const SceneObject*, Placed> placed_;
    std::vector<Ref<UiRect>> laidOut_;
    UiMesh mesh_;
};

}  // namespace bw
