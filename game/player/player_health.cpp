/*
 * Keeps the ninja's hit points and draws them on a small canvas. InitialSetup reads the maximum
 * and starts a refill, which waits a second and then counts myHealth up in steps. TakeDamage
 * lowers myHealth and, at zero, asks the game manager for the Lose state. Both paths redraw
 * through updateDisplay, which derives bar, text and colour from myHealth and initialHealth.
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
#include "game/core/haptic_pulse.h"
#include "game/core/helper_methods.h"
#include "game/player/armour_manager_player.h"
#include "game/player/attack_controller.h"
#include "game/player/camera_controller.h"
#include "game/player/player_anim.h"
#include "game/progression/z_newest_upgrade_system.h"
#include "game/ui/health_bar_colour.h"

namespace bw {

namespace {

constexpr float kRefillDelaySeconds = 1;
constexpr int kRefillSteps = 30;
constexpr float kHeadFollowRise = 1;

}  // namespace

void PlayerHealth::awake() {
    // The first instance stays; a later one removes itself before it looks up any references.
    if (Instance && Instance.get() != this) {
        object().world().remove(this);
        return;
    }
    Instance = this;
    World& world = object().world();
    ac = world.findComponent<AttackController>();
    playerAnim = world.findComponent<PlayerAnim>();
    cameraController = world.findComponent<CameraController>();
}

void PlayerHealth::start() {
    if (!myCanvas) return;
    // The display's parts by their names when the scene does not name them.
    for (Transform* part : myCanvas->transform().children()) {
        SceneObject& o = part->object();
        if (!fillImage && o.name == "Fill") fillImage = o.getComponent<Image>();
        if (!armorTxt && o.name == "Text") armorTxt = o.getComponent<Text>();
    }
    myCanvas->setEnabled(false);
    // Remembered so that SetCanvasStatus can put the display back after followHead has moved it.
    originalLocalHealthCanvasPos = myCanvas->transform().localPosition();
}

void PlayerHealth::SetCanvasStatus(bool status) {
    if (!myCanvas) return;
    myCanvas->setEnabled(status);
    if (status) myCanvas->transform().setLocalPosition(originalLocalHealthCanvasPos);
}

void PlayerHealth::updateDisplay() {
    // A maximum of 0 gives an empty bar instead of a division by zero; 30 of 120 gives 0.25.
    const float ratio = initialHealth > 0 ? float(myHealth) / float(initialHealth) : 0;
    const glm::vec4 colour = healthBarColour(ratio);
    if (fillImage) {
        fillImage->fillAmount = ratio;
        fillImage->color = colour;
    }
    if (armorTxt) {
        armorTxt->text = std::to_string(myHealth) + "/" + std::to_string(initialHealth);
        armorTxt->color = colour;
    }
}

void PlayerHealth::TakeDamage(int dmgAmmount, bool /*isLethal*/) {
    if (engine().time().timeScale() == 0) return;
    // Cut off at 0, so 25 damage to 10 health leaves 0 and the text shows no negative number.
    myHealth = std::max(0, myHealth - dmgAmmount);
    if (bloodSystem) {
        bloodSystem->stop();
        bloodSystem->play();
    }
    if (myHealth <= 0) {
        if (GameManager::Instance) GameManager::Instance->UpdateGameState(GameState::Lose);
    } else {
        hapticPulse(HapticKind::Medium);
    }
    updateDisplay();
    SetCanvasStatus(true);
    ammountOfTimesHit += 1;
    if (ArmourManagerPlayer::Instance) ArmourManagerPlayer::Instance->RemoveArmourPeice();
    if (cameraController) cameraController->DamageShakeCam();
}

void PlayerHealth::InitialSetup() {
    initialHealth = Z_NewestUpgradeSystem::GetCurrentHealth();
    startSequence(refill());
    // Shows the new maximum at once, before the delayed refill has begun to count myHealth up.
    updateDisplay();
}

Sequence PlayerHealth::refill() {
    if (GameManager::Instance && GameManager::Instance->State == GameState::Lose) co_return;
    co_await HelperMethods::IndependedTimeScaleWait(kRefillDelaySeconds);
    // A newer refill replaces one still running.
    if (reHealthCo) stopSequence(reHealthCo);
    // The handle lets the next refill stop this one; two running together would both add their
    // steps.
    reHealthCo = startSequence(refillSteps());
}

Sequence PlayerHealth::refillSteps() {
    updateDisplay();
    // From 1 to 100 the step is 99 / 30 = 3, which takes 33 physics steps. A gap below 30 divides
    // to 0, and without the minimum of 1 the loop would never end.
    const int step = std::max(1, (initialHealth - myHealth) / kRefillSteps);
    while (myHealth < initialHealth) {
        // The last step is cut to fit: from 1 to 120 in threes, 118 goes to 120, not 121.
        myHealth = std::min(initialHealth, myHealth + step);
        updateDisplay();
        co_await nextPhysicsStep();
    }
    // Matters when health starts above the maximum: the loop is skipped and this brings it down.
    myHealth = initialHealth;
    updateDisplay();
}

void PlayerHealth::SparkParticle(const glm::vec3& pos) {
    if (!sparkParticleObj) return;
    sparkParticleObj->transform().setPosition(pos);
    sparkParticleObj->stop();
    sparkParticleObj->play();
}

void PlayerHealth::WarpingMoveCanvasUp() {
    startSequence(followHead());
}

Sequence PlayerHealth::followHead() {
    // Sets the world position anew every frame, and ends only when the canvas or head reference is
    // empty.
    while (myCanvas && playerHeadT) {
        myCanvas->transform().setPosition(playerHeadT->transform().position() +
                                          glm::vec3(0, kHeadFollowRise, 0));
        co_await nextFrame();
    }
}

BW_REFLECT(PlayerHealth) {
    type.field("myCanvas", &PlayerHealth::myCanvas)
        .field("fillImage", &PlayerHealth::fillImage)
        .field("armorTxt", &PlayerHealth::armorTxt)
        .field("bloodSystem", &PlayerHealth::bloodSystem)
        .field("sparkParticleObj", &PlayerHealth::sparkParticleObj)
        .field("playerHeadT", &PlayerHealth::playerHeadT);
}

}  // namespace bw
