#pragma once

#include "engine/render/render_frame.h"
#include "engine/scene/component.h"

namespace bw {

// A cheap round shadow under a character: lit surfaces of renderers that receive shadows darken in
// a soft disc below the object's position.
class BlobShadow : public Component {
public:
    float radius = 0.5f;
    float strength = 0.45f;
    float reach = 3;  // how far below the object surfaces still get it
    glm::vec3 offset{0};

    ~BlobShadow() override;
    BlobShadowDraw draw() const;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace bw
