/*
 * Keeps the ninja's hit points and draws them on a small display. A hit lowers the points, has the
 * armour matched to what is left and can lose the game; refresh takes a new maximum from the
 * upgrade and fills the points up step by step in a sequence. Both paths redraw through
 * updateDisplay, while fillTo and woundTo change only the numbers. Each frame lateUpdate places
 * the display, until followHead takes that job over. It relies on the resting place and size that
 * start reads from the scene.
 */
#include "game/player/player_health.h"

#include <algorithm>
#include <string>

#include "engine/platform/services/haptics.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_system.h"
#include "game/core/unpaused_wait.h"
#include "game/player/attack_controller.h"
#include "game/player/camera_controller.h"
#include "game/player/player_anim.h"
#include "game/player/player_armour_set.h"
#include "game/progression/upgrade_panel.h"
#include "game/ui/health_bar_colour.h"

namespace bw {

namespace {

constexpr float kRefillDelaySeconds = 1;
constexpr int kRefillSteps = 30;
constexpr float kHeadFollowRise = 1;

}  // namespace

void PlayerHealth::awake() {
    // A second instance removes itself and leaves before the lookups, so the first stays the one
    // others reach.
    if (instance && instance.get() != this) {
        object().world().remove(this);
        return;
    }
    instance = this;
    World& world = object().world();
    attackController = world.findComponent<AttackController>();
    playerAnim = world.findComponent<PlayerAnim>();
    cameraController = world.findComponent<CameraController>();
}

void PlayerHealth::start() {
    if (!healthDisplay) return;
    // The display's parts by their names when the scene does not name them.
    for (Transform* part : healthDisplay->transform().children()) {
        SceneObject& o = part->object();
        if (!fillImage && o.name == "Fill") fillImage = o.getComponent<Image>();
        if (!healthText && o.name == "Text") healthText = o.getComponent<Text>();
    }
    // Hidden until showHealthDisplay asks for it. The place and scale saved here are what
    // lateUpdate returns to after a cut.
    healthDisplay->setEnabled(false);
    healthDisplayHome = healthDisplay->transform().localPosition();
    healthDisplayScale_ = healthDisplay->transform().localScale();
}

void PlayerHealth::lateUpdate() {
    if (!healthDisplay || followingHead_) return;
    const bool cutting = attackController && attackController->state == PlayerState::Slicing;
    const glm::vec3 place = cutting ? cuttingDisplayPlace : healthDisplayHome;
    const glm::vec3 scale =
        cutting ? healthDisplayScale_ * cuttingDisplayShrink : healthDisplayScale_;
    // Setting them unchanged would still have the display laid out again.
    Transform& display = healthDisplay->transform();
    if (display.localPosition() != place) display.setLocalPosition(place);
    if (display.localScale() != scale) display.setLocalScale(scale);
}

void PlayerHealth::showHealthDisplay(bool status) {
    if (!healthDisplay) return;
    healthDisplay->setEnabled(status);
    if (status) healthDisplay->transform().setLocalPosition(healthDisplayHome);
}

void PlayerHealth::updateDisplay() {
    // A maximum of 0 gives an empty bar instead of a division by zero; 30 of 120 gives 0.25.
    const float ratio = maxHealth > 0 ? float(health) / float(maxHealth) : 0;
    const glm::vec4 colour = healthBarColour(ratio);
    if (fillImage) {
        fillImage->fillAmount = ratio;
        fillImage->colour = colour;
    }
    if (healthText) {
        healthText->text = std::to_string(health) + "/" + std::to_string(maxHealth);
        healthText->colour = colour;
    }
}

void PlayerHealth::takeDamage(int amount) {
    if (engine().time().timeScale() == 0) return;
    // Stops at 0: a hit of 25 on 10 points leaves 0, which counts as dead below.
    health = std::max(0, health - amount);
    if (bloodSystem) {
        bloodSystem->stop();
        bloodSystem->play();
    }
    if (health <= 0) {
        if (GameManager::instance) GameManager::instance->updateGameState(GameState::Lose);
    } else {
        hapticPulse(HapticKind::Medium);
    }
    updateDisplay();
    showHealthDisplay(true);
    timesHit += 1;
    // Comes after the points are lowered, since the armour is matched to what remains.
    if (PlayerArmourSet::instance) PlayerArmourSet::instance->matchPiecesToHealth();
    if (cameraController) cameraController->damageShakeCam();
}

void PlayerHealth::refresh() {
    maxHealth = UpgradePanel::currentHealth();
    startSequence(refill());
    // The refill waits a second first, so this draws the new maximum beside the old points.
    updateDisplay();
}

void PlayerHealth::fillTo(int maximum) {
    maxHealth = health = maximum;
}

void PlayerHealth::woundTo(int points) {
    health = points;
}

Sequence PlayerHealth::refill() {
    if (GameManager::instance && GameManager::instance->state() == GameState::Lose) co_return;
    co_await waitUnpausedRealSeconds(kRefillDelaySeconds);
    // A newer refill replaces one still running.
    if (runningRefill) stopSequence(runningRefill);
    runningRefill = startSequence(refillSteps());
}

Sequence PlayerHealth::refillSteps() {
    updateDisplay();
    // Integer division: 99 missing points rise by 3 in 33 physics steps. Fewer than 30 missing
    // would give 0 and the loop would make no progress, hence at least 1.
    const int step = std::max(1, (maxHealth - health) / kRefillSteps);
    while (health < maxHealth) {
        health = std::min(maxHealth, health + step);
        updateDisplay();
        co_await nextPhysicsStep();
    }
    // Matters when the maximum has dropped below the current health: the loop is skipped and the
    // surplus is cut off here.
    health = maxHealth;
    updateDisplay();
}

void PlayerHealth::playSparksAt(const glm::vec3& pos) {
    if (!sparks) return;
    sparks->transform().setPosition(pos);
    sparks->stop();
    sparks->play();
}

void PlayerHealth::followHeadWithDisplay() {
    startSequence(followHead());
}

Sequence PlayerHealth::followHead() {
    // From here lateUpdate leaves the display alone; otherwise both would place it in the same
    // frame.
    followingHead_ = true;
    while (healthDisplay && head) {
        healthDisplay->transform().setPosition(head->transform().position() +
                                               glm::vec3(0, kHeadFollowRise, 0));
        co_await nextFrame();
    }
}

// fillImage and healthText may stay unset: start then looks for them by child name.
BW_REFLECT(PlayerHealth) {
    BW_FIELD(healthDisplay);
    BW_FIELD(fillImage);
    BW_FIELD(healthText);
    BW_FIELD(bloodSystem);
    BW_FIELD(sparks);
    BW_FIELD(head);
    BW_FIELD(cuttingDisplayPlace);
    BW_FIELD(cuttingDisplayShrink);
}

}  // namespace bw
