#pragma once

#include <glm/glm.hpp>

#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/ref.h"

namespace bw {

struct Screen;

enum class CanvasMode { ScreenSpace, WorldSpace };
// How a screen canvas's reference resolution meets the screen: matched by width, height or a
// blend of both, or shrunk until the whole reference area fits (every shape keeps its layout).
enum class CanvasScaling { MatchWidthOrHeight, Fit };

// The root of a UI tree. A screen canvas covers the screen and measures its children in reference
// pixels, scaled to the screen by width, height or a blend of both. A world canvas is a rect of
// `worldSize` units centred on its object, in the object's local x/y plane, seen through a camera.
// A disabled canvas draws nothing and is not hit.
class Canvas : public Component {
public:
    CanvasMode mode = CanvasMode::ScreenSpace;
    glm::vec2 referenceResolution{1080, 1920};
    CanvasScaling scaling = CanvasScaling::MatchWidthOrHeight;
    // 0 scales by the width, 1 by the height; between them a logarithmic blend.
    float matchWidthOrHeight = 0;
    // Higher draws later (on top) among canvases of the same mode.
    int sortOrder = 0;

    glm::vec2 worldSize{100, 100};
    // Turns the canvas each frame to face its camera (health bars above heads).
    bool faceCamera = false;
    Ref<Camera> worldCamera;  // empty: the main camera
    // A world canvas is drawn slid across the view so its rect stays this far inside the screen
    // (its object does not move); a canvas behind the camera is left alone.
    bool keepOnScreen = false;
    float screenMargin = 8;  // pixels [>= 0]

    // Canvas units to pixels on this screen's safe area (1 on world canvases).
    float scaleFactor(const Screen& screen) const;
    Camera* camera() const;
};

}  // namespace bw

BW_ENUM_NAMES(bw::CanvasMode, {bw::CanvasMode::ScreenSpace, "ScreenSpace"},
              {bw::CanvasMode::WorldSpace, "WorldSpace"});
BW_ENUM_NAMES(bw::CanvasScaling, {bw::CanvasScaling::MatchWidthOrHeight, "MatchWidthOrHeight"},
              {bw::CanvasScaling::Fit, "Fit"});
