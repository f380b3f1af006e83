/*
 * Turns the ninja's requested state names into animator triggers, flags and states.
 * updateAnimState is the main entry: it compares the new name with requestedState, drives the
 * animator and then stores the name. setWalking, lateUpdate and moveSwordToPos adjust the walk
 * blend, the blade flag and the sword direction between requests, and read requestedState so as
 * not to disturb a celebration. The blade flag is written from several places, but while the ninja
 * walks or slices lateUpdate sets it again from the attack state.
 */
#include "game/player/player_anim.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/cutscenes/cutscene_manager.h"
#include "game/player/attack_controller.h"
#include "game/player/player_health.h"
#include "game/player/route_walker.h"

namespace bw {

namespace {

// False without a GameManager, so setWalking then takes its resting branch.
bool gameStateIs(GameState state) {
    return GameManager::instance && GameManager::instance->state() == state;
}

bool levelEndsWithCutscene() {
    return CutsceneManager::instance && CutsceneManager::instance->levelEnd;
}

constexpr float kBlendStep = 0.03f;

bool routeAgentStopped() {
    return RouteWalker::instance && RouteWalker::instance->navAgent &&
           RouteWalker::instance->navAgent->isStopped();
}

}  // namespace

void PlayerAnim::awake() {
    if (!pulse) pulse = object().getComponentInChildren<Animator>(true);
    playerHealth = object().getComponent<PlayerHealth>();
    attackController = object().getComponent<AttackController>();
    if (!attackController) attackController = object().world().findComponent<AttackController>();
}

// The checks run in order: a stopped route agent drops the blend to 0 at once, play moves it one
// fixed step, and any other game state rests it with the blade out. For a target of 1 the blend
// goes 0, 0.03, 0.06, so its speed depends on how often this is called.
void PlayerAnim::setWalking(float num) {
    Animator* a = pulse.get();
    if (requestedState == death || requestedState == celebration || !a) return;
    const float blend = a->getFloat("Blend");
    if (blend == num) return;
    if (routeAgentStopped()) {
        a->setFloat("Blend", 0);
        return;
    }
    if (gameStateIs(GameState::GamePlay)) {
        a->setFloat("Blend", num > blend ? blend + kBlendStep : blend - kBlendStep);
        return;
    }
    a->setBool("bladeMode", true);
    a->setFloat("Blend", 0);
}

// Attack states other than Walking and Slicing leave the flag as it was last set.
void PlayerAnim::lateUpdate() {
    Animator* a = pulse.get();
    if (!a || !attackController || gameStateIs(GameState::Victory) ||
        requestedState == celebration || requestedState == death)
        return;
    if (attackController->state == PlayerState::Walking) a->setBool("bladeMode", false);
    if (attackController->state == PlayerState::Slicing) a->setBool("bladeMode", true);
}

void PlayerAnim::moveSwordToPos(const glm::vec3& dirVector) {
    Animator* a = pulse.get();
    if (!a || gameStateIs(GameState::Victory) || requestedState == celebration) return;
    a->setBool("bladeMode", true);
    a->setFloat("x", dirVector.x);
    a->setFloat("y", dirVector.y);
}

void PlayerAnim::updateAnimState(const std::string& newState) {
    if (requestedState == death || requestedState == celebration) return;
    Animator* a = pulse.get();
    // The helpers do nothing without an animator, so that the request is still recorded at the
    // end.
    const auto trigger = [a](const char* name) {
        if (a) a->setTrigger(name);
    };
    const auto setBladeMode = [a](bool on) {
        if (a) a->setBool("bladeMode", on);
    };
    const auto playState = [a](const std::string& state) {
        if (a) a->play(state);
    };

    // A death asked for straight after a warp plays no animation unless the game is already lost,
    // yet requestedState becomes death below in both cases.
    if (newState == death && (requestedState != warp || gameStateIs(GameState::Lose))) {
        setBladeMode(false);
        if (a) a->reset();
        trigger("death");
    }
    if (newState == slide && requestedState != warp) trigger("SLIDE");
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
    if (newState == streakExplosion || newState == showcasePreLevel) playState(newState);
    // Like the slide above, a jump right after a warp is recorded but not played.
    if (newState == jump && requestedState != warp) {
        if (a) a->setFloat("Blend", 0.5f);
        trigger("jump");
    }
    if (newState == landed) trigger("landed");
    if (newState == slash) setBladeMode(true);
    // This is stored last because the tests above need the state before this request. Once it
    // holds death or celebration, the guard at the top turns later requests away.
    requestedState = newState;
}

BW_REFLECT(PlayerAnim) {
    BW_FIELD(pulse);
    BW_FIELD(requestedState);
    BW_FIELD(extraMultiplier);
    BW_OPERATION(updateAnimState);
    BW_OPERATION(setWalking);
}

}  // namespace bw
