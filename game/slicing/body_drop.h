#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"
#include "engine/time/sequence.h"

namespace bw {

class AttackController;

// On an enemy's body root: drops the body's pieces when its group is cleared and throws them at
// the next group.
class BodyDrop : public Component {
public:
    bool fallen = false;
    bool explodeAtEnd = false;
    Ref<SceneObject> dropBlocker;
    float explosiveMultiplier = 1;  // factor on the end explosion's impulse [>= 0]
    TemplateRef explosion;
    Ref<AttackController> attackController;

    // Drops the body `time` seconds of game time from now; the root is removed after 3 s.
    void dropPieces(float time);

    // The fly-away impulse forward, tripled in Victory, and along the ninja's up.
    static constexpr float kFlyForward = 4667.0f / 600.0f * 4;  // newton seconds
    static constexpr float kFlyDown = -135.0f / 50.0f * 4;      // newton seconds

protected:
    void awake() override;

private:
    Sequence dropSequence(float time);
};

}  // namespace bw
