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

class AudioSword;
class CameraController;
class DragDetector;
class EnemyGroup;
class NewInGame;
class PanelManager;
class ParticleSystem;
class PlayerAnim;
class PlayerHealth;
class PlayerNavMesh;

// On the ninja: owns its PlayerState and the warp attack (wind-up, flight, arrival in slow motion,
// the end of the group), throws shurikens, and sets the global time scale for everybody.
class AttackController : public Component {
public:
    // The physics step at normal speed; it scales with the time scale.
    static constexpr float kPhysicsStepAtScaleOne = 0.02f;
    static constexpr float kSlowMotionScale = 0.1f;

    PlayerState MyState = PlayerState::DISABLED;
    Ref<EnemyGroup> myCurrentGroup;
    Ref<SceneObject> myTarget;
    Ref<SceneObject> exactHitPoint;
    std::vector<Ref<SceneObject>> shurikenTargetObjectsPreset;
    float warpDuration = 0;
    // From arrival until the end of the group: no new warp unless forced.
    bool blockWarp = false;
    // From the end-of-group time ramp until 0.5 s after the drop: strokes stop cutting.
    bool BakePreventerOn = false;
    bool isQuickWarping = false;
    bool TutorialSlicing = false;

    Ref<SceneObject> swordHand;
    Ref<SceneObject> sword;
    glm::vec3 originalSwordPos{0};
    glm::vec3 originalSwordRot{0};
    Ref<SceneObject> hologramObject;
    MaterialPtr hologram;
    TemplateRef shuriken;
    Ref<ParticleSystem> swordParticle;
    Ref<ParticleSystem> blueTrail;
    Ref<ParticleSystem> whiteTrail;
    Ref<SceneObject> rewardExplosion;
    // Killed by ButtonManager.CleanUp before leaving a level.
    TweenSequence timeScalingSeq;
    SequenceHandle fixSwordCo;
    SequenceHandle telpWarpFix;

    Ref<PlayerAnim> playerAnim;
    Ref<CameraController> cameraController;
    Ref<DragDetector> dragDetector;
    Ref<PlayerNavMesh> playerNavMesh;
    Ref<PanelManager> panelManager;
    Ref<AudioSword> audioSword;
    Ref<NewInGame> newInGame;
    Ref<PlayerHealth> playerHealth;

    // Every change of the ninja's state goes through here.
    virtual void UpdatePlayerState(PlayerState newState);
    // Starts a full warp to the route's target when the ninja walks, holds a sword, the target is
    // hittable and warps are not blocked (or `forceWarp`); otherwise does nothing.
    void InitialiseWarp(SceneObject* target, SceneObject* mainHitPoint,
                        const std::vector<SceneObject*>& shurikenTargets, bool forceWarp);
    // The flight, called by the wind-up animation.
    void Warp();
    // Throws the sword at `myTarget`; 0.1 s later QuickWarpComplete.
    void QuickWarp();
    void QuickWarpComplete();
    // The end of the group: slow motion until it is cut up, then back to normal and walk on.
    virtual Sequence DoneWarp();
    // The group is done: walk on, celebrate, and let its pieces fall.
    void DropAll(float delay);
    // Returns the number of shurikens thrown at armour (0 when thrown at the preset targets).
    int ThrowShurikens(int shurikensAvailable, bool throwToTarget);
    // Global time scale and a physics step of 0.02 s × scale (0 keeps the last step).
    void SetTimeScale(float time, bool dontChangePrev = false);
    // Tints the reward burst from a sword trail's colour.
    void ChangeRewExplosionColor(const ParticleSystem& trailPs);
    void ShowBody(bool state);
    // `originalPos` dropped onto the floor (layer 3) below it, or raised to the ceiling of an
    // upside-down group; `backupY` when there is none.
    glm::vec3 AdjustYPos(const glm::vec3& originalPos, float backupY) const;

protected:
    void awake() override;
    void start() override;

private:
    Sequence TelpDoneWarpFix(float sec);
    Sequence FixSword();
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
