#pragma once

#include <vector>

#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace bw {

class Camera;
class MeshRenderer;
class SceneObject;
class VirtualCamera;

// Whether the straight line from `from` to `to` passes through `box`.
bool segmentCrossesBox(const glm::vec3& from, const glm::vec3& to, const Bounds& box);
// The world box round every mesh drawn under `prop`; false when nothing is drawn.
bool propBounds(SceneObject& prop, Bounds& out);

// Fades the scenery that stands between the main camera and what the live camera frames, so
// trees, posts and gates never hide the fight; the live camera's follow target (the ninja) fades
// too while it stands in front of the rest. Runs after the camera rig each frame.
class PropFader : public Component {
public:
    float fadedAlpha = 0.2f;      // [0, 1]
    float followerAlpha = 0.35f;  // [0, 1]
    float fadeSeconds = 0.15f;    // real time for a full fade [> 0]

    // Props are the topmost objects on the "Props" layer.
    static std::vector<SceneObject*> propsIn(SceneObject& root);
    // The points the live camera frames: its group's members (and centre), or its look-at target.
    static std::vector<glm::vec3> framedPoints(const VirtualCamera& live, bool withCentre);

    void clearView(const Camera& camera, const VirtualCamera& live, float unscaledDelta);
    bool isFaded(const SceneObject& prop) const;
    bool isFollowerFaded() const { return follower_.hiding; }

protected:
    void start() override;

private:
    struct Faded {
        Ref<SceneObject> prop;
        Bounds box;
        bool hiding = false;
        float alpha = 1;
    };
    static bool crossesAny(const Bounds& box, const glm::vec3& eye,
                           const std::vector<glm::vec3>& points);
    void fadeTowards(Faded& f, float target, float step);
    void setAlpha(SceneObject& prop, float alpha);

    std::vector<Faded> props_;
    Faded follower_;
    int propsLayer_ = -1;
};

}  // namespace bw
