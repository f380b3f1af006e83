#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/ribbon.h"

namespace bw {

// A camera-facing strip through a list of points. Widths and colours go per point; a list shorter
// than the points repeats its last value.
class LineRenderer : public Renderer {
public:
    std::vector<glm::vec3> positions;
    std::vector<float> widths{0.1f};
    std::vector<glm::vec4> colours{glm::vec4(1)};
    bool useWorldSpace = true;  // off: positions are in the object's space
    bool loop = false;          // joins the last point back to the first

    const Mesh& ribbon() const { return *mesh_; }
    void collect(RenderCollector& out) override;

private:
    MeshPtr mesh_ = std::make_shared<Mesh>();
    std::vector<RibbonPoint> scratch_;
};

}  // namespace bw
