#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/core/layers.h"

namespace bw {

class TrailRenderer;

// A self-contained finger trail: a "Mouse Trail" child on layer 11 that follows the finger.
class CursorTrail : public Component {
public:
    glm::vec4 trailColour{1, 0, 0.38f, 1};
    float distanceFromCamera = 5;  // metres [> 0]
    float startWidth = 0.1f;       // metres [>= 0]
    float endWidth = 0;            // metres [>= 0]
    float trailTime = 0.24f;       // seconds a point lasts at full game speed [> 0]
    MaterialPtr trailMaterial;

    Ref<SceneObject> effectTemplate;
    Ref<TrailRenderer> trail;

protected:
    void start() override;
    void update() override;
};

}  // namespace bw
