/*
 * Slides message banners over the screen and pays the cash for saved hostages. The public
 * sequences choose a banner, set its text where it has one, and wait for slide() to finish, so
 * whoever awaits them waits as long as the banner moves. Text messages share warningTxt, so a new
 * message overwrites the one before. start() has to run first, because it records the point from
 * which the banners set out.
 */
#include "game/ui/clarity_showcases_ui.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/tween_manager.h"
#include "engine/time/waits.h"
#include "game/core/game_manager.h"
#include "game/progression/z_newest_upgrade_system.h"
#include "game/ui/new_in_game.h"
#include "game/ui/ui_flight.h"
#include "game/ui/win_ui.h"

namespace bw {

namespace {

constexpr float kSlideSeconds = 1.4f;
constexpr float kHostageAppearedSeconds = 2.1f;
constexpr float kCoinGrowSeconds = 0.1f;
constexpr float kCoinFlightSeconds = 0.9f;
// A saved hostage pays the average upgrade price over this, twice.
constexpr int kHostageRewardDivisor = 20;

SceneObject* objectOf(const Ref<Text>& text) {
    return text ? &text->object() : nullptr;
}

void hide(SceneObject* shown) {
    if (shown) shown->setActive(false);
}

}  // namespace

void ClarityShowcasesUI::awake() {
    Instance = this;
}

void ClarityShowcasesUI::start() {
    if (!warningTxt) return;
    // The position is taken before any slide moves the text; hostage banners start from it too.
    origPos = screenCenterOf(warningTxt->object());
    warningTxt->object().setActive(false);
}

Sequence ClarityShowcasesUI::slide(SceneObject* banner, float seconds, bool hideOnArrival,
                                   bool linear) {
    if (!banner) co_return;
    // The Ref outlives the wait below, during which the banner can be removed; hide() then finds
    // nothing and returns.
    Ref<SceneObject> shown = banner;
    // A move still running on this banner is stopped first, so two tweens do not pull it to
    // different places.
    engine().tweens().killTarget(&banner->transform());
    placeOnScreen(*banner, origPos);
    // Without a target the banner stays at its start and is merely shown for the given time.
    const glm::vec2 to = targetPosToGoTo ? screenCenterOf(*targetPosToGoTo) : origPos;
    Tween move = flyOnScreen(*banner, origPos, to, seconds);
    if (!linear) move.setEase(Ease::OutQuad);
    if (hideOnArrival) move.onComplete([shown] { hide(shown.get()); });
    banner->setActive(true);
    // The wait is in real time, so slow motion does not lengthen it. The hide after it also covers
    // banners started without hideOnArrival.
    co_await waitRealSeconds(seconds);
    hide(shown.get());
}

Sequence ClarityShowcasesUI::BossUpcomingCo() {
    if (warningTxt) warningTxt->text = "BOSS INCOMING!!!";
    co_await startSequence(slide(objectOf(warningTxt), kSlideSeconds, false));
}

Sequence ClarityShowcasesUI::PowerUpPickedUp(std::string txt) {
    if (warningTxt) warningTxt->text = std::move(txt);
    co_await startSequence(slide(objectOf(warningTxt), kSlideSeconds, true));
}

Sequence ClarityShowcasesUI::HostageUpcomingCo() {
    // Other banners are hidden first, so they do not overlap this one on the same path.
    if (HostageSavedbj) hide(HostageSavedbj.get());
    hide(objectOf(warningTxt));
    co_await startSequence(slide(HostageAppearedObj.get(), kHostageAppearedSeconds, true));
}

Sequence ClarityShowcasesUI::HostageSavedCo() {
    hide(objectOf(warningTxt));
    // The slide is awaited only at the end, so the coins set off while the banner is still moving.
    const SequenceHandle sliding = startSequence(slide(HostageSavedbj.get(), kSlideSeconds, true));
    // An average price of 1010 gives 50, as the fraction is dropped; the two coins together then
    // pay 100.
    const int reward = Z_NewestUpgradeSystem::GetAvaragePrice() / kHostageRewardDivisor;
    for (size_t child : {size_t(1), size_t(2)}) {
        Transform* from = HostageSavedbj ? HostageSavedbj->transform().child(child) : nullptr;
        CashReward(from ? screenCenterOf(from->object()) : origPos, reward);
    }
    co_await sliding;
}

Sequence ClarityShowcasesUI::HostageKilled() {
    co_await startSequence(slide(HostageDiedObj.get(), kSlideSeconds, true));
}

Sequence ClarityShowcasesUI::PerfectKillCo() {
    if (!GameManager::Instance || GameManager::Instance->State != GameState::GamePlay) co_return;
    if (warningTxt) warningTxt->text = "PERFECT KILL!";
    // The last argument turns linear motion off, so this banner starts fast and slows towards its
    // target.
    co_await startSequence(slide(objectOf(warningTxt), kSlideSeconds, false, false));
}

void ClarityShowcasesUI::CashReward(glm::vec2 point, int cashGained) {
    // The level's total grows at once, while the player's cash waits for `pay`.
    if (WinUi::Instance) WinUi::Instance->cashGainedThisLvl += cashGained;
    auto pay = [cashGained] {
        // The instance is looked up when `pay` runs, not when the coin sets off, as it can be gone
        // by then.
        if (NewInGame::Instance) NewInGame::Instance->IncrementCash(cashGained);
    };
    SceneObject* coin =
        cashRewardObj ? spawnOnCanvas(cashRewardObj.name, object(), point) : nullptr;
    // With no coin to fly, or no cash icon to fly to, the reward is paid straight away rather than
    // lost with the animation.
    if (!coin || !NewInGame::Instance) {
        pay();
        return;
    }
    growThenFly(*coin, point, NewInGame::Instance->cashIconOnScreen(point), kCoinGrowSeconds, true,
                kCoinFlightSeconds, pay);
}

void ClarityShowcasesUI::ForceCloseAllPopups() {
    hide(objectOf(warningTxt));
}

BW_REFLECT(ClarityShowcasesUI) {
    type.field("warningTxt", &ClarityShowcasesUI::warningTxt)
        .field("targetPosToGoTo", &ClarityShowcasesUI::targetPosToGoTo)
        .field("HostageAppearedObj", &ClarityShowcasesUI::HostageAppearedObj)
        .field("HostageSavedbj", &ClarityShowcasesUI::HostageSavedbj)
        .field("HostageDiedObj", &ClarityShowcasesUI::HostageDiedObj)
        .field("cashRewardObj", &ClarityShowcasesUI::cashRewardObj)
        .operation("ForceCloseAllPopups", &ClarityShowcasesUI::ForceCloseAllPopups);
}

}  // namespace bw
