#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/sequence.h"
#include "game/core/layers.h"

namespace bw {

class Rigidbody;

// On each flying piece of a cleared group: homes in on the next group for a few frames and
// splashes the floor where it lands, at most five times.
class ColourSplasher : public Component {
public:
    static constexpr int kHomingFrames = 15;
    static constexpr float kHomingAcceleration = 700;  // metres per second squared

    float timer = 0;       // seconds of game time until the next splash may come
    int splashesLeft = 5;  // splashes [>= 0]
    Ref<Rigidbody> body;

    void onCollisionEnter(const Collision& collision) override;
    void onCollisionStay(const Collision& collision) override;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    Sequence homing();
    void touch(const Collision& collision);
};

}  // namespace bw
