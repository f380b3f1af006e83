#pragma once

#include <optional>
#include <vector>

#include "engine/render/screen_overlay.h"
#include "engine/render/ui_draw_list.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_pointer.h"
#include "engine/ui/ui_tree.h"

namespace bw {

// The UI pass. After the frame's updates it hands the pointer to widgets, lets them show their
// state, lays out every enabled canvas and builds the draw list the renderer asks for.
class UiSystem : public EngineSystem, public ScreenOverlay {
public:
    void afterUpdates(float unscaledDelta) override;
    // The renderer draws this frame's list over the world.
    void collect(UiDrawList& out) override;

    // This frame's triangles, back to front (screen canvases over world ones).
    const UiDrawList& drawList() const { return drawList_; }

    // Every raycast target under the point, topmost first, laid out as things stand now.
    std::vector<UiHit> raycastAll(glm::vec2 screenPoint);
    // Lays out at once so rects (UiRect::placement) reflect changes made this frame.
    void layout();

    // From the last layout: the point in the object's own rect space, and that rect.
    [[nodiscard]] std::optional<glm::vec2> screenToLocal(const SceneObject& object,
                                                         glm::vec2 screenPoint) const {
        return tree_.screenToLocal(object, screenPoint);
    }
    [[nodiscard]] std::optional<UiRectF> localRect(const SceneObject& object) const {
        return tree_.localRect(object);
    }
    // The widget the pointer is holding down, if any.
    UiSelectable* pressed() const { return pointer_.pressed(); }

private:
    void rebuild(UiDrawList* drawList);

    UiTree tree_;
    UiPointer pointer_;
    UiDrawList drawList_;
};

}  // namespace bw
