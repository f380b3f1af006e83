#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"

namespace bw {

class AttackController;
class EnemyGroup;

// Carries the enemy group below it back and forth between its points while that group is the
// route's current one; it halts while the ninja warps or slices.
class MovingPlatform : public Component {
public:
    std::vector<Ref<SceneObject>> points;
    float speed = 10;    // metres per second of game time [>= 0]
    int pointIndex = 0;  // the point it heads for [0, points)

    static constexpr float kArrivedWithin = 0.1f;  // metres

protected:
    void awake() override;
    void start() override;

private:
    Sequence shuttle();
    bool groupIsCurrent() const;
    bool ninjaHolds() const;

    Ref<EnemyGroup> group_;
    Ref<AttackController> ninja_;
};

}  // namespace bw
