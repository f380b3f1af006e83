/*
 * Freezes play when the app goes to the background and lets it go on after a tap and a countdown.
 * The steps are hold, onResumeTapped, countDown and playOn; holding_ spans all of them and
 * counting_ only the countdown. What hold changes it also records, so that playOn can put it back.
 */
#include "game/ui/resume_countdown.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "engine/timeline/playable_director.h"
#include "game/core/game_manager.h"
#include "game/core/play_pause.h"
#include "game/core/saved_keys.h"
#include "game/player/attack_controller.h"

namespace bw {

bool ResumeCountdown::shouldHold() const {
    // This comes first because playOn may set the scale to 1, which would end a freeze that
    // something else had begun.
    if (engine().time().timeScale() == 0) return false;
    const GameManager* game = GameManager::instance.get();
    if (game && game->state() == GameState::GamePlay) return true;
    const auto directors = engine().world().findComponents<PlayableDirector>();
    return std::any_of(directors.begin(), directors.end(),
                       [](const PlayableDirector* d) { return d->isPlaying(); });
}

void ResumeCountdown::onApplicationPause(bool paused) {
    if (!paused) return;
    // Gone again mid-countdown: back to waiting for a tap.
    if (holding_) {
        if (counting_) stopSequence(counting_);
        // An empty handle lets the next tap through in onResumeTapped, and the countdown then
        // starts again from the full number.
        counting_ = {};
        if (tapHint) tapHint->setActive(true);
        if (countdown) countdown->object().setActive(false);
        return;
    }
    if (shouldHold()) hold();
}

void ResumeCountdown::hold() {
    holding_ = true;
    // Has to be read before the scale is set to 0, or the slow motion to return to would be lost.
    timeScaleBeforeAway_ = engine().time().timeScale();
    setPlayTimeScale(0);
    pauseAllAudio(true);
    for (Animator* animator : engine().world().findComponents<Animator>()) {
        // Only those running on real time are switched and remembered; playOn would otherwise put
        // game-time animators on real time.
        if (!animator->unscaledTime) continue;
        animator->unscaledTime = false;
        realTimeAnimators_.emplace_back(animator);
    }
    for (PlayableDirector* director : engine().world().findComponents<PlayableDirector>()) {
        if (!director->unscaledTime) continue;
        director->unscaledTime = false;
        realTimeDirectors_.emplace_back(director);
    }
    if (panel) panel->setActive(true);
    if (tapHint) tapHint->setActive(true);
    if (countdown) countdown->object().setActive(false);
}

void ResumeCountdown::onResumeTapped() {
    // Ignores taps when nothing is held, and further taps during a countdown, so two never run
    // together.
    if (!holding_ || counting_) return;
    if (tapHint) tapHint->setActive(false);
    counting_ = startSequence(countDown());
}

Sequence ResumeCountdown::countDown() {
    if (countdown) countdown->object().setActive(true);
    // With 3 it shows 3, 2 and 1 for a real second each; zero or less still counts one second.
    for (int left = std::max(seconds, 1); left > 0; --left) {
        if (countdown) countdown->text = std::to_string(left);
        // Real time: the game stands at time scale 0 meanwhile.
        co_await waitRealSeconds(1);
    }
    counting_ = {};
    playOn();
}

void ResumeCountdown::playOn() {
    holding_ = false;
    const auto* attackController = engine().world().findComponent<AttackController>();
    // As after the settings: walking goes on at full speed, a fight in its slow motion.
    const bool walking = attackController && attackController->state == PlayerState::Walking;
    // A fight held at scale 0.3 returns to 0.3, but a walking player gets 1 even if 0.3 was saved.
    // With no AttackController the saved scale is used.
    setPlayTimeScale(walking ? 1 : timeScaleBeforeAway_);
    // Sound comes back only if the player has it switched on.
    pauseAllAudio(!isOn(keys::sound));
    for (const Ref<Animator>& animator : realTimeAnimators_)
        if (animator) animator->unscaledTime = true;
    for (const Ref<PlayableDirector>& director : realTimeDirectors_)
        if (director) director->unscaledTime = true;
    // Emptied so that the next hold starts its own record.
    realTimeAnimators_.clear();
    realTimeDirectors_.clear();
    if (panel) panel->setActive(false);
}

BW_REFLECT(ResumeCountdown) {
    BW_FIELD(panel);
    BW_FIELD(tapHint);
    BW_FIELD(countdown);
    BW_FIELD(seconds);
    BW_OPERATION(onResumeTapped);
}

}  // namespace bw
