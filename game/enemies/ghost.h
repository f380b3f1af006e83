#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"
#include "engine/time/sequence.h"

namespace bw {

class AttackController;

// The ghost: floats toward the ninja, fires fireballs at it, and ends the level when it touches
// the walking ninja.
class Ghost : public Component {
public:
    TemplateRef fireball;
    float speed = 0.5f;  // metres per second [>= 0]

    // Fires for as long as the ghost exists (a second call while one runs does nothing); only a
    // hunting ghost shoots.
    void startFiring();
    // Its group became next (true) or was left: a hunting ghost closes in on the ninja and shoots.
    // Either way the firing loop runs from now on.
    void setHunting(bool hunting);

    void onTriggerEnter(Collider& other) override;

protected:
    void awake() override;
    void update() override;

private:
    Sequence attackLoop();
    void fire();

    Ref<AttackController> attackController;
    SequenceHandle attackLoop_;
    bool hunting_ = false;
};

}  // namespace bw
