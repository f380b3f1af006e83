#pragma once

#include <deque>
#include <vector>

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"
#include "engine/render/ribbon.h"

namespace bw {

// A ribbon left behind by its moving object. Points live `time` seconds of game time (slow motion
// keeps the trail longer); width and colour go from the head (0) to the end of a point's life (1).
class TrailRenderer : public Renderer {
public:
    float time = 0.4f;
    float startWidth = 0.3f;
    float endWidth = 0;
    Gradient colourGradient;  // no keys: white
    float minVertexDistance = 0.05f;
    bool emitting = true;  // off: no new points, the old ones fade out

    void clear();
    // Points the ribbon passes through now, the moving head included.
    size_t pointCount() const;
    // The strip as last built for the camera.
    const Mesh& ribbon() const { return *mesh_; }

    void collect(RenderCollector& out) override;

protected:
    void onEnable() override;
    void lateUpdate() override;

private:
    struct Point {
        glm::vec3 position;
        double born;
    };
    void forgetExpired(double now);
    RibbonPoint ribbonPoint(const glm::vec3& position, double age) const;

    std::deque<Point> points_;  // oldest first
    glm::vec3 lastAdded_{0};
    MeshPtr mesh_ = std::make_shared<Mesh>();
    std::vector<RibbonPoint> scratch_;
};

}  // namespace bw
