#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"
#include "engine/time/sequence.h"
#include "engine/time/tween_sequence.h"
#include "game/player/player_state.h"

namespace bw {

class PlayerSounds;
class CameraController;
class SliceResolver;
class EnemyGroup;
class LevelHud;
class PanelManager;
class ParticleSystem;
class PlayerAnim;
class PlayerHealth;
class RouteWalker;

// On the ninja: owns its PlayerState and the warp attack (wind-up, flight, arrival in slow motion,
// the end of the group), throws shurikens, and sets the global time scale for everybody.
class AttackController : public Component {
public:
    // The physics step at normal speed; it scales with the time scale.
    static constexpr float kPhysicsStepAtScaleOne = 0.02f;
    static constexpr float kSlowMotionScale = 0.1f;

    PlayerState state = PlayerState::Disabled;
    Ref<EnemyGroup> attackedGroup;
    Ref<SceneObject> warpTarget;
    Ref<SceneObject> exactHitPoint;
    std::vector<Ref<SceneObject>> projectileTargets;
    float warpDuration = 0;
    // From arrival until the end of the group: no new warp unless forced.
    bool blockWarp = false;
    // From the end-of-group time ramp until 0.5 s after the drop: strokes stop cutting.
    bool cuttingBlocked = false;
    bool isQuickWarping = false;
    bool tutorialSlicing = false;

    Ref<SceneObject> swordHand;
    Ref<SceneObject> sword;
    glm::vec3 swordRestPosition{0};
    glm::vec3 swordRestAngles{0};
    Ref<SceneObject> hologramObject;
    MaterialPtr hologram;
    TemplateRef shuriken;
    Ref<ParticleSystem> swordParticle;
    Ref<ParticleSystem> blueTrail;
    Ref<ParticleSystem> whiteTrail;
    Ref<SceneObject> rewardExplosion;
    // Killed by ButtonManager.cleanUp before leaving a level.
    TweenSequence timeScaleTweens;
    SequenceHandle swordReturn;
    SequenceHandle pendingArrival;

    Ref<PlayerAnim> playerAnim;
    Ref<CameraController> cameraController;
    Ref<SliceResolver> sliceResolver;
    Ref<RouteWalker> routeWalker;
    Ref<PanelManager> panelManager;
    Ref<PlayerSounds> playerSounds;
    Ref<LevelHud> levelHud;
    Ref<PlayerHealth> playerHealth;

    // Every change of the ninja's state goes through here.
    virtual void updatePlayerState(PlayerState newState);
    // Starts a full warp to the route's target when the ninja walks, holds a sword, the target is
    // hittable and warps are not blocked (or `forceWarp`); otherwise does nothing.
    void initialiseWarp(SceneObject* target, SceneObject* mainHitPoint,
                        const std::vector<SceneObject*>& shurikenTargets, bool forceWarp);
    // The flight, called by the wind-up animation.
    void startFlight();
    // Throws the sword at `warpTarget`; 0.1 s later quickWarpComplete.
    void startQuickWarp();
    void quickWarpComplete();
    // The end of the group: slow motion until it is cut up, then back to normal and walk on.
    virtual Sequence playGroupEnd();
    // The group is done: walk on, celebrate, and let its pieces fall.
    void dropAll(float delay);
    // Returns the number of shurikens thrown at armour (0 when thrown at the preset targets).
    int throwShurikens(int shurikensAvailable, bool throwToTarget);
    // Global time scale and a physics step of 0.02 s × scale (0 keeps the last step).
    void setTimeScale(float time, bool dontChangePrev = false);
    // Tints the reward burst from a sword trail's colour.
    void tintRewardExplosion(const ParticleSystem& trailPs);
    void showBody(bool state);
    // `originalPos` dropped onto the floor (layer 3) below it, or raised to the ceiling of an
    // upside-down group; `backupY` when there is none.
    glm::vec3 snappedToFloor(const glm::vec3& originalPos, float backupY) const;

protected:
    void awake() override;
    void start() override;

private:
    Sequence arriveAfter(float sec);
    Sequence returnSwordToHand();
    Sequence hologramShow();
    Sequence rewardExplosionShow();
    Sequence afterQuickWarp();
    void finishGroup(EnemyGroup* group);
    Sequence flyShuriken(SceneObject* target, float flight, bool realTime, int armourDamage);
    void enterWalking();
    void enterWarpAnim();
    bool enterSlicing();
    void approachForQuickWarp();
    void returnToWalking();
    bool standsOnTag(const char* tag, float reach) const;
    bool holdsSword() const;
    void releaseSword(const glm::vec3& to, float flight, float turn);
    void applyArrivalDamage();
};

}  // namespace bw
