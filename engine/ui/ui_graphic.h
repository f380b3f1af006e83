#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_mesh.h"

namespace bw {

// What a graphic needs to know to build itself: its rect in its own space and how many of those
// units one canvas unit is (the canvas scale on screen canvases, 1 on world canvases).
struct UiBuildContext {
    UiRectF rect;
    float unitScale = 1;
    double time = 0;  // unscaled seconds, for animated effects
};

// Something drawn in a rect: an image or a text. The UI pass asks each enabled graphic on an
// active object under a canvas for its mesh, in hierarchy order.
class UiGraphic : public Component {
public:
    glm::vec4 colour{1.0f};
    bool raycastTarget = true;

    float alpha() const { return colour.a; }
    void setAlpha(float a) { colour.a = a; }

    // Set by the widget that drives this graphic (a button's pressed tint); multiplies `colour`.
    glm::vec4 stateTint{1.0f};

    virtual void build(UiMesh& mesh, const UiBuildContext& context) const = 0;
};

// Changes the mesh of the graphics on its object after they are built (outline, shine). Effects
// run in the object's component order.
class UiMeshEffect : public Component {
public:
    virtual void modify(UiMesh& mesh, const UiBuildContext& context) const = 0;
};

}  // namespace bw
