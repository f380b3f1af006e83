/*
 * Drives the in-level display: coin counters, short-lived labels, the armour cross and the
 * critical bar. awake and start find the objects it works with and fill in the first values; after
 * that other code calls in with each event. Timed elements share showFor, which hides them after a
 * wait, and tweens do the moving and fading. criticalCharge decides both the bar colours and the
 * sword's glow.
 */
#include "game/ui/level_hud.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/tween_manager.h"
#include "engine/time/waits.h"
#include "game/core/cash_format.h"
#include "game/core/game_manager.h"
#include "game/core/level_scenes.h"
#include "game/core/saved_keys.h"
#include "game/core/unpaused_wait.h"
#include "game/player/attack_controller.h"
#include "game/player/player_health.h"
#include "game/player/player_sounds.h"
#include "game/player/sword_glow.h"
#include "game/slicing/swipe_line.h"
#include "game/ui/ui_flight.h"
#include "game/ui/ui_pulse.h"

namespace bw {

namespace {

constexpr float kArmourCrossSeconds = 0.2f;
constexpr float kCriticalLabelSeconds = 1;
constexpr float kCriticalLabelRise = 1000;  // screen pixels
constexpr float kFlyingCashScale = 0.7f;
constexpr float kFlyingCashSeconds = 0.2f;

// `shown` must be set on entry, so callers test it first. `realTime` chooses between the plain
// real-time wait and the unpaused one.
Sequence showFor(Ref<SceneObject> shown, float seconds, bool realTime) {
    shown->setActive(true);
    if (realTime)
        co_await waitRealSeconds(seconds);
    else
        co_await waitUnpausedRealSeconds(seconds);
    // Tested again because the object may have been removed during the wait.
    if (shown) shown->setActive(false);
}

}  // namespace

void LevelHud::awake() {
    instance = this;
    attackController = object().world().findComponent<AttackController>();
    swipeLine = object().world().findComponent<SwipeLine>();
}

void LevelHud::start() {
    // Without a game manager the level counts as an ordinary one. A boss level keeps the text its
    // scene gave it.
    const bool boss = GameManager::instance && GameManager::instance->isBoss;
    if (!boss && levelText) levelText->text = "LEVEL " + std::to_string(read(keys::levelDisplay));
    findSword();
    // Paying 0 writes the current total to the counter without the coin sound.
    payCoins(0);
}

// Changes the stored total first and shows what comes back, then adds the same amount to the
// fight's own sum.
void LevelHud::payCoins(int incrimentsNum) {
    const int total = GameManager::adjustAndGetCoins(incrimentsNum);
    if (coinsText) coinsText->text = formatCash(total, 1);
    if (coinPulse) coinPulse->play("cashPulse");
    if (incrimentsNum > 0)
        if (PlayerSounds* sounds = PlayerSounds::of(object().world())) sounds->playCoin();
    fightCoins += incrimentsNum;
    // The sum above grows even while its text is hidden; only the writing is skipped.
    if (fightCoinsText && fightCoinsText->object().activeInHierarchy())
        fightCoinsText->text = "+" + formatCash(fightCoins, 1);
}

glm::vec2 LevelHud::coinIconOnScreen(glm::vec2 fallback) const {
    return coinIcon ? screenCentreOf(*coinIcon) : fallback;
}

// Changes the text only; the stored coins and the fight's sum stay as they are.
void LevelHud::showCoinTotal(int exactCash) {
    if (coinsText) coinsText->text = formatCash(exactCash, 2);
}

// The sum is cleared even when there is no text for it. `status` says whether the text is shown
// afterwards.
void LevelHud::resetFightCoins(bool status) {
    fightCoins = 0;
    if (!fightCoinsText) return;
    fightCoinsText->object().setActive(status);
    fightCoinsText->text = "0";
}

void LevelHud::showCoinMultiplier() {
    if (!activeSceneIsBoss() || !coinsText) return;
    // The badge is found by position, so it must stay the first child of the coin text.
    if (Transform* badge = coinsText->transform().child(0)) badge->object().setActive(true);
}

void LevelHud::showPetCollected(std::string txt, float timer) {
    if (!petAdoptedText) return;
    petAdoptedText->text = std::move(txt);
    startSequence(showFor(&petAdoptedText->object(), timer, false));
}

void LevelHud::showArmourHit(glm::vec3 pos) {
    if (armourHitCross) {
        // Stops the earlier hit's timer, which would hide the cross too soon: with hits at 0 and
        // 0.15 s it would vanish at 0.2 s, 0.05 s after the second. The cross goes to the pointer,
        // the sparks to the hit point in the world.
        if (armourHitCrossShowing) stopSequence(armourHitCrossShowing);
        placeOnScreen(*armourHitCross, engine().input().pointerPosition());
        armourHitCrossShowing = startSequence(showFor(armourHitCross, kArmourCrossSeconds, true));
    }
    if (PlayerHealth::instance) PlayerHealth::instance->playSparksAt(pos);
}

void LevelHud::setGemCounterShown(bool status) {
    if (gemCounter) gemCounter->setActive(status);
    if (gemText) gemText->text = std::to_string(read(keys::gems));
}

// The glow goes to the sword found here, so one that appears later needs another call.
void LevelHud::findSword() {
    heldSword = object().world().findComponent<SwordGlow>();
}

// Colours only the first `charged` bars and leaves the rest, so clearing the row means passing its
// full length.
void LevelHud::colourCriticalBars(int charged, const glm::vec4& colour) {
    for (int i = 0; i < int(criticalBars.size()) && i < charged; ++i)
        if (criticalBars[size_t(i)]) criticalBars[size_t(i)]->colour = colour;
}

void LevelHud::setCriticalEffect(bool on) {
    if (heldSword) heldSword->showCriticalGlow(on);
}

// Returns true when a charge goes past the full row. With three bars and steps of 1, the first two
// light bars, the third charges them all and turns the glow on, and the fourth empties the row and
// returns true.
bool LevelHud::increaseCriticalBar(int incrimentNum) {
    criticalCharge += incrimentNum;
    const int segments = int(criticalBars.size());
    if (criticalCharge > segments) {
        // Anything beyond the full row is dropped, not carried over. The glow is left as it was;
        // endCriticalEffect can then turn it off, as the charge no longer equals the row.
        criticalCharge = 0;
        colourCriticalBars(segments, criticalBarOff);
        return true;
    }
    if (criticalCharge == segments) {
        colourCriticalBars(segments, criticalChargedUp);
        setCriticalEffect(true);
        return false;
    }
    colourCriticalBars(criticalCharge, criticalBarOn);
    setCriticalEffect(false);
    return false;
}

// Keeps the glow when the row is full again, since the next strike is already charged.
void LevelHud::endCriticalEffect() {
    if (criticalCharge != int(criticalBars.size())) setCriticalEffect(false);
}

void LevelHud::showCriticalStrike(float x, float y) {
    if (criticalStrikeLabels.empty()) return;
    // Labels are used in turn so that quick strikes can overlap; with two labels the third strike
    // takes the first one again.
    if (nextCriticalStrikeLabel >= int(criticalStrikeLabels.size())) nextCriticalStrikeLabel = 0;
    Ref<Text> label = criticalStrikeLabels[size_t(nextCriticalStrikeLabel++)];
    if (!label) return;
    SceneObject& labelObj = label->object();
    labelObj.setActive(true);
    // A reused label may still be moving and fading. The two tweens have different targets, the
    // transform and the text, so both are stopped.
    engine().tweens().killTarget(&labelObj.transform());
    engine().tweens().killTarget(label.get());
    // The last fade left the text partly or wholly transparent.
    label->colour.a = 1;
    // Both functions test the label, as it may be removed before the fade ends.
    engine()
        .tweens()
        .to([label] { return label ? label->colour.a : 0.0f; },
            [label](float a) {
                if (label) label->colour.a = a;
            },
            0.0f, kCriticalLabelSeconds)
        .setEase(Ease::Linear)
        .setUnscaled()
        .setTarget(label.get());
    placeOnScreen(labelObj, {x, y});
    flyOnScreen(labelObj, {x, y}, {x, y + kCriticalLabelRise}, kCriticalLabelSeconds);
    startSequence(showFor(&labelObj, kCriticalLabelSeconds, false));
}

// Only for show: a copy of the coin leaves the counter for the given screen point, and no coins
// change hands.
void LevelHud::flyCoinTo(float x, float y) {
    if (!coinIcon) return;
    // The copy gets the icon's parent, so 0.7 of the icon's local scale is 0.7 of its size on
    // screen.
    SceneObject* parent = coinIcon->parentObject();
    SceneObject* copy = engine().instantiate("flyingCoin", coinIcon->transform().position(),
                                             coinIcon->transform().rotation(),
                                             parent ? &parent->transform() : nullptr);
    if (!copy) return;
    const glm::vec2 from = screenCentreOf(*coinIcon);
    placeOnScreen(*copy, from);
    copy->transform().setLocalScale(coinIcon->transform().localScale() * kFlyingCashScale);
    // The copy is removed on arrival, unless something else has removed it first.
    Ref<SceneObject> flying = copy;
    flyOnScreen(*copy, from, {x, y}, kFlyingCashSeconds).onComplete([flying] {
        if (flying) flying->world().remove(flying.get());
    });
}

// attackController, swipeLine and heldSword are not listed, because awake and findSword look them
// up in the running scene.
BW_REFLECT(LevelHud) {
    BW_FIELD(coinsText);
    BW_FIELD(fightCoinsText);
    BW_FIELD(coinIcon);
    BW_FIELD(coinPulse);
    BW_FIELD(levelText);
    BW_FIELD(petAdoptedText);
    BW_FIELD(armourHitCross);
    BW_FIELD(gemCounter);
    BW_FIELD(gemText);
    BW_FIELD(criticalBars);
    BW_FIELD(criticalBarOn);
    BW_FIELD(criticalChargedUp);
    BW_FIELD(criticalBarOff);
    BW_FIELD(criticalStrikeLabels);
    BW_OPERATION(payCoins);
    BW_OPERATION(showCoinTotal);
    BW_OPERATION(resetFightCoins);
    BW_OPERATION(showCoinMultiplier);
    BW_OPERATION(setGemCounterShown);
    BW_OPERATION(findSword);
    BW_OPERATION(endCriticalEffect);
}

}  // namespace bw
