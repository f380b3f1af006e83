#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace bw {

class Canvas;
class SceneObject;

// A dot at the screen's edge for every projectile in flight that the camera does not show, on the
// side it will come from.
class ProjectileEdgeMarkers : public Component {
public:
    float markerSize = 64;  // reference pixels [> 0]
    float edgeInset = 48;   // reference pixels from the screen's edge [>= 0]
    glm::vec4 colour{1, 0.85f, 0.3f, 0.9f};

    // Markers now shown (tests).
    int shown() const;

protected:
    void start() override;
    void lateUpdate() override;

private:
    SceneObject* marker(size_t index);

    Ref<Canvas> canvas_;
    std::vector<Ref<SceneObject>> markers_;
};

}  // namespace bw
