/*
 * Runs the coin counter, short notices and the critical-strike bar during a level. awake publishes
 * Instance for other components and finds its helpers; start then fills in the title, finds the
 * sword and draws the saved coin total. Coins come in through IncrementCash, which pays them and
 * also adds to a separate sum for the current fight. The bar is driven by IncreaseCriticalBar,
 * whose criticalIndex also decides whether GetRidOfCritFire may put out the sword's effect.
 */
#include "game/ui/new_in_game.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/tween_manager.h"
#include "engine/time/waits.h"
#include "game/core/game_manager.h"
#include "game/core/helper_methods.h"
#include "game/core/level_scenes.h"
#include "game/core/saved_keys.h"
#include "game/player/attack_controller.h"
#include "game/player/my_sword.h"
#include "game/player/player_health.h"
#include "game/slicing/draw_line.h"
#include "game/ui/ui_flight.h"
#include "game/ui/ui_pulse.h"

namespace bw {

namespace {

constexpr float kArmourCrossSeconds = 0.2f;
constexpr float kCriticalLabelSeconds = 1;
constexpr float kCriticalLabelRise = 1000;
constexpr float kFlyingCashScale = 0.7f;
constexpr float kFlyingCashSeconds = 0.2f;

// Shows an object, waits, then hides it. The caller must pass an object that exists; after the
// wait it is checked again, since it may have been removed meanwhile. The Ref is taken by value so
// that the sequence holds its own across the wait.
Sequence showFor(Ref<SceneObject> shown, float seconds, bool realTime) {
    shown->setActive(true);
    if (realTime)
        co_await waitRealSeconds(seconds);
    else
        co_await HelperMethods::IndependedTimeScaleWait(seconds);
    if (shown) shown->setActive(false);
}

}  // namespace

void NewInGame::awake() {
    Instance = this;
    ac = object().world().findComponent<AttackController>();
    drawLine = object().world().findComponent<DrawLine>();
}

void NewInGame::start() {
    const bool boss = GameManager::Instance && GameManager::Instance->isBoss;
    if (!boss && myLvlDisplay)
        myLvlDisplay->text = "LEVEL " + std::to_string(read(keys::levelDisplay));
    if (drawLine) drawLine->EnableSlicingBlock(false);
    FindSword();
    // Paying nothing is how the counter gets its first text, as IncrementCash draws the total it
    // gets back.
    IncrementCash(0);
}

void NewInGame::IncrementCash(int incrimentsNum) {
    const int total = GameManager::AdjustAndGetCoins(incrimentsNum);
    if (cashTxt) cashTxt->text = HelperMethods::NumberToCashFormat(total, 1);
    if (pulseCashAnim) pulseCashAnim->Play("cashPulse");
    // The fight's sum takes the amount as passed in, not the change in the total. It grows even
    // while its text is hidden; just the drawing is skipped.
    cashEarnedThisSection += incrimentsNum;
    if (cashEarnedInSeshTxt && cashEarnedInSeshTxt->object().activeInHierarchy())
        cashEarnedInSeshTxt->text =
            "+" + HelperMethods::NumberToCashFormat(cashEarnedThisSection, 1);
}

glm::vec2 NewInGame::cashIconOnScreen(glm::vec2 fallback) const {
    return cashImg ? screenCenterOf(*cashImg) : fallback;
}

void NewInGame::SetExactCash(int exactCash) {
    if (cashTxt) cashTxt->text = HelperMethods::NumberToCashFormat(exactCash, 2);
}

void NewInGame::EnableCashEarnedTxt(bool status) {
    // Cleared on hiding as well as on showing, so that coins paid between two fights are the only
    // ones that could carry over, and the next showing clears those too.
    cashEarnedThisSection = 0;
    if (!cashEarnedInSeshTxt) return;
    cashEarnedInSeshTxt->object().setActive(status);
    cashEarnedInSeshTxt->text = "0";
}

void NewInGame::ShowCoinMult() {
    if (!activeSceneIsBoss() || !cashTxt) return;
    if (Transform* badge = cashTxt->transform().child(0)) badge->object().setActive(true);
}

void NewInGame::ShowPetCollected(std::string txt, float timer) {
    if (!petAdoptedTxt) return;
    petAdoptedTxt->text = std::move(txt);
    startSequence(showFor(&petAdoptedTxt->object(), timer, false));
}

void NewInGame::ArmourHitShowX(glm::vec3 pos) {
    if (xForArmourObj) {
        // Ends the wait of an earlier hit, which would otherwise hide the cross too soon. With
        // hits at 0 and 0.15 s the cross stays until 0.35 s, not 0.2 s.
        if (showXCo) stopSequence(showXCo);
        placeOnScreen(*xForArmourObj, engine().input().pointerPosition());
        showXCo = startSequence(showFor(xForArmourObj, kArmourCrossSeconds, true));
    }
    if (PlayerHealth::Instance) PlayerHealth::Instance->SparkParticle(pos);
}

void NewInGame::RunTimeGemShowcase(bool status) {
    if (gemHolderObj) gemHolderObj->setActive(status);
    if (gemTxt) gemTxt->text = std::to_string(read(keys::gems));
}

void NewInGame::FindSword() {
    mySword = object().world().findComponent<MySword>();
}

// Paints the first `charged` segments and leaves the others as they are, so clearing the bar means
// passing the full count with the off colour.
void NewInGame::colourCriticalBars(int charged, const glm::vec4& colour) {
    for (int i = 0; i < int(criticalBars.size()) && i < charged; ++i)
        if (criticalBars[size_t(i)]) criticalBars[size_t(i)]->color = colour;
}

void NewInGame::setCriticalEffect(bool on) {
    if (mySword) mySword->EnableCriticalPart(on);
}

// With four segments, a step from 3 to 4 paints the bar as charged, lights the sword and returns
// false. The next step, to 5, empties the bar and returns true.
bool NewInGame::IncreaseCriticalBar(int incrimentNum) {
    criticalIndex += incrimentNum;
    const int segments = int(criticalBars.size());
    if (criticalIndex > segments) {
        // The bar restarts at 0 and any surplus is lost. The sword's effect is left on here;
        // GetRidOfCritFire can then put it out, as the index no longer equals the segment count.
        criticalIndex = 0;
        colourCriticalBars(segments, criticalBarOff);
        return true;
    }
    if (criticalIndex == segments) {
        colourCriticalBars(segments, criticalChargedUp);
        setCriticalEffect(true);
        return false;
    }
    colourCriticalBars(criticalIndex, criticalBarOn);
    setCriticalEffect(false);
    return false;
}

void NewInGame::GetRidOfCritFire() {
    // A bar that is exactly full keeps its effect, because that strike is still to be spent.
    if (criticalIndex != int(criticalBars.size())) setCriticalEffect(false);
}

void NewInGame::ShowCriticalStrike(float x, float y) {
    if (criticalStrikeObjs.empty()) return;
    // Labels are used in turn, so strikes close together can be seen side by side. The index moves
    // on even past an empty slot.
    if (cirticalObjIndex >= int(criticalStrikeObjs.size())) cirticalObjIndex = 0;
    Ref<Text> label = criticalStrikeObjs[size_t(cirticalObjIndex++)];
    if (!label) return;
    SceneObject& labelObj = label->object();
    labelObj.setActive(true);
    // A label may come round again while still fading or rising from its last use. Both old tweens
    // are killed first, or they would pull against the new ones.
    engine().tweens().killTarget(&labelObj.transform());
    engine().tweens().killTarget(label.get());
    label->color.a = 1;
    engine()
        .tweens()
        .to([label] { return label ? label->color.a : 0.0f; },
            [label](float a) {
                if (label) label->color.a = a;
            },
            0.0f, kCriticalLabelSeconds)
        .setEase(Ease::Linear)
        .setUnscaled()
        .setTarget(label.get());
    placeOnScreen(labelObj, {x, y});
    flyOnScreen(labelObj, {x, y}, {x, y + kCriticalLabelRise}, kCriticalLabelSeconds);
    startSequence(showFor(&labelObj, kCriticalLabelSeconds, false));
}

// Purely a visual: a coin copy flies from the counter's icon to the given screen point, and no
// coins are taken here.
void NewInGame::MoveCashToPos(float x, float y) {
    if (!cashImg) return;
    SceneObject* parent = cashImg->parentObject();
    SceneObject* copy = engine().instantiate("flyingCoin", cashImg->transform().position(),
                                             cashImg->transform().rotation(),
                                             parent ? &parent->transform() : nullptr);
    if (!copy) return;
    const glm::vec2 from = screenCenterOf(*cashImg);
    placeOnScreen(*copy, from);
    copy->transform().setLocalScale(cashImg->transform().localScale() * kFlyingCashScale);
    Ref<SceneObject> flying = copy;
    // The copy is removed on landing, unless something else has already removed it.
    flyOnScreen(*copy, from, {x, y}, kFlyingCashSeconds).onComplete([flying] {
        if (flying) flying->world().remove(flying.get());
    });
}

// The sword, the attack controller and the line drawer are not listed, since awake and FindSword
// look them up.
BW_REFLECT(NewInGame) {
    type.field("cashTxt", &NewInGame::cashTxt)
        .field("cashEarnedInSeshTxt", &NewInGame::cashEarnedInSeshTxt)
        .field("cashImg", &NewInGame::cashImg)
        .field("pulseCashAnim", &NewInGame::pulseCashAnim)
        .field("myLvlDisplay", &NewInGame::myLvlDisplay)
        .field("petAdoptedTxt", &NewInGame::petAdoptedTxt)
        .field("xForArmourObj", &NewInGame::xForArmourObj)
        .field("gemHolderObj", &NewInGame::gemHolderObj)
        .field("gemTxt", &NewInGame::gemTxt)
        .field("criticalBars", &NewInGame::criticalBars)
        .field("criticalBarOn", &NewInGame::criticalBarOn)
        .field("criticalChargedUp", &NewInGame::criticalChargedUp)
        .field("criticalBarOff", &NewInGame::criticalBarOff)
        .field("criticalStrikeObjs", &NewInGame::criticalStrikeObjs)
        .operation("IncrementCash", &NewInGame::IncrementCash)
        .operation("SetExactCash", &NewInGame::SetExactCash)
        .operation("EnableCashEarnedTxt", &NewInGame::EnableCashEarnedTxt)
        .operation("ShowCoinMult", &NewInGame::ShowCoinMult)
        .operation("RunTimeGemShowcase", &NewInGame::RunTimeGemShowcase)
        .operation("FindSword", &NewInGame::FindSword)
        .operation("GetRidOfCritFire", &NewInGame::GetRidOfCritFire);
}

}  // namespace bw
