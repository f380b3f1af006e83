/*
 * Turns requested state names into animator triggers, parameters and direct plays, and remembers
 * the accepted name in AnimState. That name gates later calls: once it is death or celebration,
 * new requests and walk blending are refused. UpdateAnimState handles single changes, SetWalking
 * moves the walk blend a little per call, and lateUpdate keeps bladeMode in line with the attack
 * controller's state.
 */
#include "game/player/player_anim.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/pets/cutscene_manager.h"
#include "game/player/attack_controller.h"
#include "game/player/player_health.h"
#include "game/player/player_nav_mesh.h"

namespace bw {

namespace {

bool gameStateIs(GameState state) {
    return GameManager::Instance && GameManager::Instance->State == state;
}

bool levelEndsWithCutscene() {
    return CutsceneManager::Instance && CutsceneManager::Instance->levelEnd;
}

constexpr float kBlendStep = 0.03f;

bool routeAgentStopped() {
    return PlayerNavMesh::Instance && PlayerNavMesh::Instance->nma &&
           PlayerNavMesh::Instance->nma->isStopped();
}

}  // namespace

void PlayerAnim::awake() {
    if (!anim) anim = object().getComponentInChildren<Animator>(true);
    playerHealth = object().getComponent<PlayerHealth>();
    ac = object().getComponent<AttackController>();
    if (!ac) ac = object().world().findComponent<AttackController>();
}

void PlayerAnim::SetWalking(float num) {
    Animator* a = anim.get();
    if (AnimState == death || AnimState == celebration || !a) return;
    const float blend = a->getFloat("Blend");
    if (blend == num) return;
    // A halted agent drops the blend to 0 in one go; stepping down from 3 would take 100 calls.
    if (routeAgentStopped()) {
        a->setFloat("Blend", 0);
        return;
    }
    if (gameStateIs(GameState::GamePlay)) {
        // With the blend at 0.30, a num of 5 gives 0.33 and a num of 0 gives 0.27.
        a->setFloat("Blend", num > blend ? blend + kBlendStep : blend - kBlendStep);
        return;
    }
    a->setBool("bladeMode", true);
    a->setFloat("Blend", 0);
}

void PlayerAnim::lateUpdate() {
    Animator* a = anim.get();
    if (!a || !ac || gameStateIs(GameState::Victory) || AnimState == celebration ||
        AnimState == death)
        return;
    // States other than WALKING and SLICING leave bladeMode as it was last set.
    if (ac->MyState == PlayerState::WALKING) a->setBool("bladeMode", false);
    if (ac->MyState == PlayerState::SLICING) a->setBool("bladeMode", true);
}

void PlayerAnim::MoveSwordToPos(const glm::vec3& dirVector) {
    Animator* a = anim.get();
    if (!a || gameStateIs(GameState::Victory) || AnimState == celebration) return;
    a->setBool("bladeMode", true);
    a->setFloat("x", dirVector.x);
    a->setFloat("y", dirVector.y);
}

void PlayerAnim::UpdateAnimState(const std::string& newState) {
    if (AnimState == death || AnimState == celebration) return;
    Animator* a = anim.get();
    const auto trigger = [a](const char* name) {
        if (a) a->setTrigger(name);
    };
    const auto setBladeMode = [a](bool on) {
        if (a) a->setBool("bladeMode", on);
    };
    const auto playState = [a](const std::string& state) {
        if (a) a->play(state);
    };

    // The tests here compare with the previous state, since AnimState changes only at the end.
    // During a warp, the death animation needs the Lose state.
    if (newState == death && (AnimState != warp || gameStateIs(GameState::Lose))) {
        setBladeMode(false);
        if (a) a->reset();
        trigger("death");
    }
    if (newState == slide && AnimState != warp) trigger("SLIDE");
    if (newState == warp) trigger("warp");
    if (newState == throwSword) trigger("upgradeDmg");
    if (newState == "quickTP") trigger("quickTP");
    if (newState == walk) setBladeMode(false);
    if (newState == idle) playState("ENEMY_IDLE");
    if (newState == celebration) {
        if (levelEndsWithCutscene())
            trigger("battelCry");
        else
            playState("CELEB");
    }
    // These two names are also the animator's own state names, so they are played as they stand.
    if (newState == streakExplosion || newState == showcasePreLevel) playState(newState);
    if (newState == jump && AnimState != warp) {
        if (a) a->setFloat("Blend", 0.5f);
        trigger("jump");
    }
    if (newState == landed) trigger("landed");
    if (newState == slash) setBladeMode(true);
    // Stored even when no branch matched, as with hurt, or when a guard held the trigger back: a
    // slide requested during a warp plays nothing but still replaces the warp here.
    AnimState = newState;
}

BW_REFLECT(PlayerAnim) {
    type.field("anim", &PlayerAnim::anim)
        .field("AnimState", &PlayerAnim::AnimState)
        .field("extraMultiplier", &PlayerAnim::extraMultiplier)
        .operation("UpdateAnimState", &PlayerAnim::UpdateAnimState)
        .operation("SetWalking", &PlayerAnim::SetWalking);
}

}  // namespace bw
