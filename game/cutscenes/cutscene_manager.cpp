/*
 * Plays the level's end cutscene and turns the boss of the opening one into a figure fleeing ahead
 * of the player's board. start has WinSequence set up the hoverboard; playBossEscape later hangs
 * the boss under that sequence's first child and moves it with tweens in that child's space. The
 * directors and WinSequence may be absent, and the calls that need them then do nothing.
 */
#include "game/cutscenes/cutscene_manager.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/time/tween_manager.h"
#include "game/cutscenes/boss_cutscene_marker.h"
#include "game/player/win_sequence.h"

namespace bw {

namespace {

// Where the boss appears on the board, below and ahead of it, before it rises into view.
const glm::vec3 kEscapeStart{0, -20, 10};  // metres, on the deck
constexpr float kEscapeRiseSeconds = 1;
const glm::vec3 kEscapeLead{0, 0, 66};  // metres, on the deck
constexpr float kEscapeLeadSeconds = 2;
const glm::vec3 kEscapeGone{0, 0, 1000};  // metres, on the deck
constexpr float kEscapeGoneDelay = 2.5f;  // seconds of game time
constexpr float kEscapeGoneSeconds = 5;

// Writes only y and reads the position afresh at each step, so x and z set elsewhere meanwhile are
// kept. The object's life goes with the target because the lambdas hold a bare reference to the
// transform.
Tween tweenLocalHeight(Transform& t, float to, float duration) {
    return engine()
        .tweens()
        .to([&t] { return t.localPosition().y; },
            [&t](float y) {
                glm::vec3 p = t.localPosition();
                p.y = y;
                t.setLocalPosition(p);
            },
            to, duration)
        .setTarget(&t, t.object().life());
}

}  // namespace

void CutsceneManager::awake() {
    instance = this;
}

void CutsceneManager::start() {
    if (WinSequence::instance) WinSequence::instance->setUpHoverboard();
}

void CutsceneManager::playEndCutscene() {
    if (levelEnd) levelEnd->play();
}

void CutsceneManager::playBossEscape() {
    WinSequence* winSequence = WinSequence::instance.get();
    if (!winSequence || !winSequence->isActive || !levelStart) return;
    // Stopped before the tweens start, so that the timeline and the tweens do not both drive the
    // boss.
    levelStart->stop();
    levelStart->setEnabled(false);
    Transform* boss = levelStart->transform().child(0);
    Transform* deck = winSequence->transform().child(0);
    if (!boss || !deck) return;
    boss->object().setActive(true);
    boss->setRotation(deck->rotation());
    boss->setParent(deck);
    // Set after the parenting, since local positions count from the new parent.
    boss->setLocalPosition(kEscapeStart);
    tweenLocalHeight(*boss, 0, kEscapeRiseSeconds);
    if (auto* marker = boss->object().getComponentInChildren<BossCutsceneMarker>())
        marker->hideSpeechBubble();
    tweenLocalMove(*boss, kEscapeLead, kEscapeLeadSeconds).setEase(Ease::Linear);
    // The lead ends at 2 s and this move begins at 2.5 s, so the boss holds 66 m ahead for half a
    // second and reaches 1000 m at 7.5 s.
    tweenLocalMove(*boss, kEscapeGone, kEscapeGoneSeconds).setDelay(kEscapeGoneDelay);
}

BW_REFLECT(CutsceneManager) {
    BW_FIELD(levelStart);
    BW_FIELD(levelEnd);
    BW_OPERATION(playEndCutscene);
    BW_OPERATION(playBossEscape);
}

}  // namespace bw
