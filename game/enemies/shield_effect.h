#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

// The glowing bubble around an armoured enemy; it marks the enemy while its armour holds.
class ShieldEffect : public Component {
public:
    // The bubble's visual object.
    Ref<SceneObject> shield;
    float pulseSpeed = 3;       // radians per second of real time [>= 0]
    float pulseAmount = 0.04f;  // share of the bubble's scale [0, 1)

    bool isUp() const { return enabled(); }
    // The armour broke: the bubble goes and the marker with it.
    void switchOff();

protected:
    void start() override;
    void update() override;

private:
    glm::vec3 baseScale_{1};
    float phase_ = 0;
};

}  // namespace bw
