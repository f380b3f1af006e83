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
class LevelHud;
class RouteWalker;

// How one slicing-mode stroke cuts.
struct SlicingStroke {
    bool critical = false;  // the cut sounds louder and higher
    // Started with a warp: the cuts wait until the ninja arrives (releaseWarpCuts) and spare
    // hostages.
    bool fromWarp = false;
    // Cut by thrown shurikens: the cuts wait for them to fly, and cut projectiles count towards
    // their group's.
    bool byShurikens = false;
    // Empty: the stroke is scanned when the wait ends.
    std::vector<Ref<SceneObject>> targets;
};

// How one cut of one target is made.
struct SliceAttempt {
    bool byShurikens = false;   // a cut projectile counts towards its group's
    bool ignoreArmour = false;  // the repeat once the armour broke: the body itself is cut
    bool fromWarp = false;      // ordered from a distance: never harms a hostage
    bool allowCrossCut = true;  // a triple slice cuts the halves again
};

// The slice resolver: turns accepted stroke segments into shurikens, warps and cuts. Removed when
// the level ends, so strokes stop cutting.
class SliceResolver : public Component {
public:
    static constexpr int kSplashPoolSize = 20;  // splash copies
    // Closer than this to the current group's nearest enemy, a stroke quick-warps.
    static constexpr float kQuickWarpDistance = 20;  // metres [> 0]

    TemplateRef splashParticle;
    std::vector<Ref<SceneObject>> splashParticles;
    int nextSplash = 0;
    TemplateRef sliceParticle;
    Ref<SceneObject> sliceEffect;
    // Below 0 a cut may buzz again.
    float hapticCoolDown = 0.1f;  // seconds of real time

    Ref<AttackController> attackController;
    Ref<LineScanner> lineScanner;
    Ref<RouteWalker> routeWalker;
    Ref<PlayerSounds> playerSounds;
    Ref<LevelHud> levelHud;
    Ref<CutPayout> cutPayout;

    // A segment while Walking: warp or quick-warp towards what it crosses; shurikens at
    // projectiles.
    void walkingModeSlice(bool critSlice, const glm::vec3& startPoint, const glm::vec3& endPoint);
    // A segment while winding up or flying a warp: shurikens at the crossed projectiles.
    void tryShurikens(const glm::vec3& startPoint, const glm::vec3& endPoint);
    // The slicing-mode sequence: plans one cut plane per target, waits as the stroke says,
    // prepares the targets and starts one slice attempt each. Start it on this component.
    Sequence slicingModeSlice(glm::vec3 startPoint, glm::vec3 endPoint, SlicingStroke stroke);
    // One cut of one target: armour, projectiles, interactables, hostages, then the mesh cut.
    // Start it on this component.
    Sequence attemptSlice(Ref<SceneObject> target, Plane plane, SliceAttempt attempt = {});
    // Frees every cut that waits for the warp to arrive (one call frees them all).
    void releaseWarpCuts() { holdingWarpCuts_ = false; }
    // The stroke's screen points put into the world at t's depth. A non-zero `distance` aims
    // at where a moving t will be when the warp arrives.
    void placeStrokeInWorld(const glm::vec3& startPoint, const glm::vec3& endPoint, SceneObject& t,
                            glm::vec3& s, glm::vec3& e, float& distance, Ray& ray);
    // An empty "targetPoint" object under targets[index].
    SceneObject* createTargetPoint(const std::vector<Ref<SceneObject>>& targets, int index);

protected:
    void awake() override;
    void update() override;

private:
    // Set while a warp-started cut waits for the ninja to arrive; shared by every running cut.
    bool holdingWarpCuts_ = true;
};

}  // namespace bw
