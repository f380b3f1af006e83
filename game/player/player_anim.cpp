#include "game/player/player_anim.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "game/core/game_manager.h"
#include "game/pets/cutscene_manager.h"

namespace bw {

namespace {

bool gameStateIs(GameState state) {
    return GameManager::Instance && GameManager::Instance->State == state;
}

bool levelEndsWithCutscene() {
    return CutsceneManager::Instance && CutsceneManager::Instance->levelEnd;
}

}  // namespace

void PlayerAnim::awake() {
    if (!anim) anim = object().getComponentInChildren<Animator>(true);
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
    if (newState == streakExplosion || newState == showcasePreLevel) playState(newState);
    if (newState == jump && AnimState != warp) {
        if (a) a->setFloat("Blend", 0.5f);
        trigger("jump");
    }
    if (newState == landed) trigger("landed");
    if (newState == slash) setBladeMode(true);
    AnimState = newState;
}

BW_REFLECT(PlayerAnim) {
    type.field("anim", &PlayerAnim::anim)
        .field("AnimState", &PlayerAnim::AnimState)
        .operation("UpdateAnimState", &PlayerAnim::UpdateAnimState);
}

}  // namespace bw
