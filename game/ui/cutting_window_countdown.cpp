/*
 * Counts the cutting window down and draws it. open and extend set the time, update runs it down,
 * closes it early when the ninja can no longer cut, and then redraws the ring and the enemy marks.
 * left_ above 0 is what counts as open, and total_ is the length the ring is measured against.
 */
#include "game/ui/cutting_window_countdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/audio_source.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/core/saved_keys.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_group.h"
#include "game/player/attack_controller.h"
#include "game/ui/ui_flight.h"

namespace bw {

namespace {

constexpr float kWarningPulseScale = 0.18f;  // share of the size added at a pulse's peak
constexpr float kTwoPi = 6.2831853f;

}  // namespace

void CuttingWindowCountdown::awake() {
    instance = this;
    if (!attackController)
        attackController = object().world().findComponent<AttackController>(true);
    if (panel) panel->setActive(false);
}

// A negative length becomes 0, which counts as closed, so showRing hides the panel.
void CuttingWindowCountdown::open(float seconds) {
    left_ = std::max(seconds, 0.0f);
    total_ = left_;
    warned_ = false;
    showRing();
}

void CuttingWindowCountdown::extend(float seconds) {
    if (seconds <= 0) return;
    if (!isOpen()) {
        open(seconds);
        return;
    }
    // Both grow by the same amount, so the ring refills only partly: 1 s left of 2 s, extended by
    // 1 s, goes from 1/2 to 2/3.
    left_ += seconds;
    total_ += seconds;
    // The sound may play again only once the window is back above the warning time. With a limit
    // of 0.5 s, going from 0.2 to 0.4 s stays silent.
    if (left_ > warningSeconds) warned_ = false;
    showRing();
}

void CuttingWindowCountdown::close() {
    left_ = 0;
    showRing();
}

void CuttingWindowCountdown::update() {
    const Time& time = engine().time();
    // The window's own rule: real time counts unless the game is frozen.
    if (isOpen() && time.timeScale() != 0) left_ = std::max(left_ - time.unscaledDeltaTime(), 0.0f);
    // The window is over once the ninja cannot cut any more, whatever is left of the count.
    if (isOpen() && attackController &&
        (attackController->state != PlayerState::Slicing || attackController->cuttingBlocked))
        close();
    // Checked after the countdown and the early close, so a window that ended this frame gives no
    // warning sound.
    if (warning() && !warned_) {
        warned_ = true;
        if (warningSound && isOn(keys::sound)) warningSound->play();
    }
    showRing();
    placeMarks();
}

void CuttingWindowCountdown::showRing() {
    if (panel) panel->setActive(isOpen());
    if (!ring || !isOpen()) return;
    // total_ can be 0 only when nothing was opened; the test keeps the division defined.
    ring->fillAmount = total_ > 0 ? left_ / total_ : 0;
    ring->colour = warning() ? warningColour : calmColour;
    if (secondsText) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", double(left_));
        secondsText->text = text;
        secondsText->colour = ring->colour;
    }
    // The absolute value gives two peaks per sine turn, hence the factor 0.5: at 6 pulses a second
    // the sine turns 3 times. The scale runs from 1 to 1.18.
    const float pulse =
        warning() ? kWarningPulseScale * std::abs(std::sin(kTwoPi * 0.5f * pulsesPerSecond *
                                                           float(engine().time().unscaledTime())))
                  : 0;
    if (panel) panel->transform().setLocalScale(glm::vec3(1 + pulse, 1 + pulse, 1));
}

// Marks depend on the attack state and the attacked group, not on whether the countdown is open.
void CuttingWindowCountdown::placeMarks() {
    marksShown_ = 0;
    AttackController* attack = attackController.get();
    Camera* camera = Camera::main();
    const bool canCut = attack && attack->state == PlayerState::Slicing && !attack->cuttingBlocked;
    if (!enemyMark || !camera || !canCut || !attack->attackedGroup) {
        hideMarksFrom(0);
        return;
    }
    for (EnemyController* enemy :
         attack->attackedGroup->object().getComponentsInChildren<EnemyController>()) {
        if (enemy->currentState == EnemyState::Dead) continue;
        const glm::vec3 screen =
            camera->worldToScreenPoint(enemy->transform().position() + kUp * markHeight);
        // A point behind the camera has no true place on screen.
        if (screen.z <= 0) continue;
        // The index moves on only when a mark is placed, so skipped enemies leave no gaps in
        // marks_.
        const size_t i = size_t(marksShown_);
        // marks_ is a pool reused from frame to frame. A new mark is made when the pool is too
        // short or the slot's mark is gone.
        if (i == marks_.size() || !marks_[i]) {
            SceneObject* made = spawnOnCanvas(enemyMark.name, object(), {screen.x, screen.y});
            if (!made) break;
            if (i == marks_.size())
                marks_.push_back(made);
            else
                marks_[i] = made;
        }
        SceneObject& mark = *marks_[i];
        mark.setActive(true);
        placeOnScreen(mark, {screen.x, screen.y});
        // Copies the scale showRing has just given the panel, so update must call showRing first
        // for the marks to pulse in step.
        const float pulse = panel && warning() ? panel->transform().localScale().x : 1;
        mark.transform().setLocalScale(glm::vec3(pulse, pulse, 1));
        ++marksShown_;
    }
    // Hides what is left of the pool: with five marks and two enemies standing, slots 2 to 4.
    hideMarksFrom(size_t(marksShown_));
}

void CuttingWindowCountdown::hideMarksFrom(size_t first) {
    for (size_t i = first; i < marks_.size(); ++i)
        if (marks_[i]) marks_[i]->setActive(false);
}

BW_REFLECT(CuttingWindowCountdown) {
    BW_FIELD(panel);
    BW_FIELD(ring);
    BW_FIELD(secondsText);
    BW_FIELD(calmColour);
    BW_FIELD(warningColour);
    BW_FIELD(warningSeconds);
    BW_FIELD(pulsesPerSecond);
    BW_FIELD(warningSound);
    BW_FIELD(enemyMark);
    BW_FIELD(markHeight);
    BW_OPERATION(close);
}

}  // namespace bw
