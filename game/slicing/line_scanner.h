#pragma once

#include <vector>

#include "engine/physics/layer_mask.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/core/layers.h"

namespace bw {

class AttackController;
class AudioSource;
class Camera;
class RouteWalker;

// The line scanner: which enemies, hostages and projectiles a screen segment crosses, keeping to
// one enemy group, projectiles last.
class LineScanner : public Component {
public:
    LayerMask layerMask;  // "Cuttable", "RaycastBlocker" and "EnemyArmour", built when created
    Ref<AttackController> attackController;
    Ref<RouteWalker> routeWalker;
    Ref<AudioSource> armourHitSound;

    // Appends what the stroke start→end (screen pixels) crosses to targetsHit, casting rays about
    // a pixel apart from the start to the end itself; a slicing stroke whose first hit is armour
    // clears it instead.
    void findTargetsAlongStroke(const glm::vec3& start, const glm::vec3& end,
                                std::vector<Ref<SceneObject>>& targetsHit);
    // Scans so far that crossed something (armour that stopped a slicing stroke included): a
    // stroke whose scans leave this unchanged crossed nothing.
    int scansThatCrossed() const { return scansThatCrossed_; }
    // How far from `camera` a slicing stroke cuts (metres): its usual reach, or as far as the
    // attacked group's farthest body when the cutting view stands back to frame the whole group.
    float slicingReach(const Camera& camera) const;

protected:
    void awake() override;

private:
    int scansThatCrossed_ = 0;
};

}  // namespace bw
