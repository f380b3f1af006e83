#pragma once

#include <vector>

#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"
#include "engine/slice/plane.h"
#include "engine/time/sequence.h"

namespace bw {

class AttackController;
class PlayerSounds;
class LineScanner;
class CutPayout;
class SwipeLine;
class LevelHud;
class PlayerAnim;
class RouteWalker;

// The slice resolver: turns accepted stroke segments into shurikens, warps and cuts. Removed when
// the level ends, so strokes stop cutting.
class SliceResolver : public Component {
public:
    static constexpr int kSplashPoolSize = 20;
    // Closer than this to the current group's nearest enemy, a stroke quick-warps.
    static constexpr float kQuickWarpDistance = 20;

    // Set while a warp-started cut waits for the ninja to arrive; shared by every running cut.
    bool holdingWarpCuts = true;
    TemplateRef splashParticle;
    std::vector<Ref<SceneObject>> splashParticles;
    int nextSplash = 0;
    TemplateRef sliceParticle;
    Ref<SceneObject> sliceEffect;
    // Haptic cool-down in real time.
    float hapticCoolDown = 0.1f;

    Ref<AttackController> attackController;
    Ref<LineScanner> lineScanner;
    Ref<RouteWalker> routeWalker;
    Ref<PlayerSounds> playerSounds;
    Ref<LevelHud> levelHud;
    Ref<CutPayout> cutPayout;
    Ref<PlayerAnim> playerAnim;
    Ref<SwipeLine> swipeLine;

    // A segment while Walking: warp or quick-warp towards what it crosses; shurikens at
    // projectiles.
    void walkingModeSlice(bool critSlice, const glm::vec3& startPoint, const glm::vec3& endPoint);
    // A segment while winding up or flying a warp: shurikens at the crossed projectiles.
    void tryShurikens(const glm::vec3& startPoint, const glm::vec3& endPoint);
    // The slicing-mode sequence: plans one cut plane per target, waits for the warp when
    // `warpingTp`, prepares the targets and starts one slice attempt each. Start it on this
    // component.
    Sequence slicingModeSlice(bool critSlice, glm::vec3 startPoint, glm::vec3 endPoint,
                              bool warpingTp, float timeddelay,
                              std::vector<Ref<SceneObject>> customEnemisToSlice = {});
    // One cut of one target: armour, projectiles, interactables, hostages, then the mesh cut.
    // Start it on this component.
    Sequence attemptSlice(bool critSlice, Ref<SceneObject> t, Plane plane, bool selfDestruct,
                          bool lastOne, bool forceSlice, bool warpingTp, bool chainsawAllowed);
    // The stroke's screen points put into the world at t's depth. A non-zero `distance` aims
    // at where a moving t will be when the warp arrives.
    void placeStrokeInWorld(const glm::vec3& startPoint, const glm::vec3& endPoint, SceneObject& t,
                            glm::vec3& s, glm::vec3& e, float& distance, Ray& ray);
    // An empty "targetPoint" object under targets[index].
    SceneObject* createTargetPoint(const std::vector<Ref<SceneObject>>& targets, int index);

protected:
    void awake() override;
    void update() override;
};

}  // namespace bw
