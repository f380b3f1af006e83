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
    bool active = false;
    float speed = 0.5f;
    bool immediateUsedUp = false;

    // Fires for as long as the ghost exists (a second call while one runs does nothing).
    void startFiring();
    void onGroupBecameNext() { startFiring(); }

    void onTriggerEnter(Collider& other) override;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    Sequence attackLoop();
    void fire();

    Ref<AttackController> attackController;
    SequenceHandle attackLoop_;
};

}  // namespace bw
