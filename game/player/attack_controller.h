#pragma once

#include <string>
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
    static constexpr float kPhysicsStepAtScaleOne = 0.02f;  // seconds [> 0]
    static constexpr float kSlowMotionScale = 0.1f;         // time scale while slicing [> 0, < 1]

    // The scene gives the state play starts in. Others read it; updatePlayerState changes it.
    PlayerState state = PlayerState::Disabled;
    // The group being attacked. Others read it; engage and throwShurikensAt set it.
    Ref<EnemyGroup> attackedGroup;
    Ref<SceneObject> exactHitPoint;
    // The current warp's base duration. Others read it; the dicing shortens it with hurryWarp.
    float warpDuration = 0;  // seconds [>= 0]
    // From the end-of-group time ramp until 0.5 s after the drop: strokes stop cutting.
    bool cuttingBlocked = false;
    bool isQuickWarping = false;
    bool tutorialSlicing = false;

    Ref<SceneObject> swordHand;
    // The sword in the hand. The scene gives the first one; others change it with holdSword.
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
    void initialiseWarp(SceneObject* target, SceneObject* mainHitPoint, bool forceWarp);
    // The flight, called by the wind-up animation.
    void startFlight();
    // Throws the sword at `target`; 0.1 s later quickWarpComplete. Refused while one is under way.
    void startQuickWarp(SceneObject& target);
    void quickWarpComplete();
    // The end of the group: slow motion until it is cut up, then back to normal and walk on.
    virtual Sequence playGroupEnd();
    // The group is done: walk on, celebrate, and let its pieces fall.
    void dropAll(float delay);
    // The group to attack and what to fly to or face (either may be none); nothing moves yet.
    void engage(EnemyGroup* group, SceneObject* target);
    // No new warp unless forced, until the current group ends.
    void blockWarps();
    bool warpsBlocked() const { return warpsBlocked_; }
    // What the ninja flies to or faces; none before the first warp.
    SceneObject* warpTarget() const { return warpTarget_.get(); }
    // The current warp takes `durationFactor` times as long (the next one is measured anew).
    void hurryWarp(float durationFactor);
    // The sword in the hand from now on; null leaves the ninja empty-handed. The old sword's
    // object stays in the scene.
    void holdSword(SceneObject* newSword);
    // One shuriken at each projectile a stroke crossed. Like throwShurikensAtArmour it returns
    // how many went at armour: none, these hit no armour.
    int throwShurikensAt(const std::vector<Ref<SceneObject>>& projectiles);
    // The same for a stroke while walking: `group` (null: none) becomes the attacked group.
    int throwShurikensAt(const std::vector<Ref<SceneObject>>& projectiles, EnemyGroup* group);
    // At most `count` shurikens, one at the armour of each enemy of the route's group, flying in
    // real time; returns how many were thrown.
    int throwShurikensAtArmour(int count);
    // Before a level is left: the time-scale tweens stop where they are.
    void stopTimeScaleTweens();
    // Global time scale and a physics step of 0.02 s × scale (0 keeps the last step).
    void setTimeScale(float time);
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
    bool hasSword() const;
    void releaseSword(const glm::vec3& to, float flight, float turn);
    void applyArrivalDamage();
    void abandonFlight(const std::string& why);
    void adoptRouteGroup(const SceneObject& target);

    Ref<SceneObject> warpTarget_;
    // From arrival until the end of the group: no new warp unless forced.
    bool warpsBlocked_ = false;
    TweenSequence timeScaleTweens_;
};

}  // namespace bw
