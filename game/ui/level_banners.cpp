/*
 * Runs the sliding banners as sequences: each show method sets the text or picks a banner object,
 * then waits on slide, which moves it and hides it. Most messages share bannerText, while the
 * hostage ones have their own objects. A saved hostage also sends out reward coins, which are paid
 * through the level HUD.
 */
#include "game/ui/level_banners.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/tween_manager.h"
#include "engine/time/waits.h"
#include "game/core/game_manager.h"
#include "game/progression/upgrade_panel.h"
#include "game/ui/level_hud.h"
#include "game/ui/ui_flight.h"
#include "game/ui/win_screen.h"

namespace bw {

namespace {

constexpr float kHostageAppearedSeconds = 2.1f;  // real seconds
// A reward coin's trip, in real seconds.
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

void LevelBanners::awake() {
    instance = this;
}

void LevelBanners::start() {
    if (!bannerText) return;
    // The text's authored place becomes the starting point of all slides, so it is measured here
    // before anything moves it.
    slideFrom = screenCentreOf(bannerText->object());
    bannerText->object().setActive(false);
}

Sequence LevelBanners::slide(SceneObject* banner, Slide how) {
    if (!banner) co_return;
    Ref<SceneObject> shown = banner;
    // Ends a slide still moving this banner, so that two tweens do not pull it at once.
    engine().tweens().killTarget(&banner->transform());
    placeOnScreen(*banner, slideFrom);
    // Looked up anew for each slide. Without a target the banner stays at its start for the whole
    // time.
    const glm::vec2 to = slideTo ? screenCentreOf(*slideTo) : slideFrom;
    Tween move = flyOnScreen(*banner, slideFrom, to, how.seconds);
    if (how.easeOut) move.setEase(Ease::OutQuad);
    if (how.hideOnArrival) move.onComplete([shown] { hide(shown.get()); });
    // Shown only after it is back at the start, so it does not flash where the last slide left it.
    banner->setActive(true);
    // The banner may be removed during the wait, which is why `shown` is tested again afterwards.
    // This second hide is what ends slides without hideOnArrival.
    co_await waitRealSeconds(how.seconds);
    hide(shown.get());
}

Sequence LevelBanners::showBossIncoming() {
    if (bannerText) bannerText->text = "BOSS INCOMING!!!";
    // With no bannerText, objectOf gives null and the slide ends at once.
    co_await startSequence(slide(objectOf(bannerText), {}));
}

// The text is taken by value because a sequence can run on after the caller's string is gone.
Sequence LevelBanners::showPickup(std::string txt) {
    if (bannerText) bannerText->text = std::move(txt);
    co_await startSequence(slide(objectOf(bannerText), {.hideOnArrival = true}));
}

Sequence LevelBanners::showHostageAppeared() {
    if (hostageSavedBanner) hide(hostageSavedBanner.get());
    hide(objectOf(bannerText));
    co_await startSequence(slide(hostageAppearedBanner.get(),
                                 {.seconds = kHostageAppearedSeconds, .hideOnArrival = true}));
}

Sequence LevelBanners::showHostageSaved() {
    hide(objectOf(bannerText));
    // Started but not yet awaited, so the coins fly while the banner crosses; the wait comes at
    // the end.
    const SequenceHandle sliding =
        startSequence(slide(hostageSavedBanner.get(), {.hideOnArrival = true}));
    // Whole-number division per coin: an average price of 410 gives 20 for each of the two coins,
    // 40 in all.
    const int reward = UpgradePanel::averagePrice() / kHostageRewardDivisor;
    // Children 1 and 2 of the banner mark where the coins start; a missing one falls back to
    // slideFrom.
    for (size_t child : {size_t(1), size_t(2)}) {
        Transform* from =
            hostageSavedBanner ? hostageSavedBanner->transform().child(child) : nullptr;
        flyRewardCoin(from ? screenCentreOf(from->object()) : slideFrom, reward);
    }
    co_await sliding;
}

Sequence LevelBanners::showHostageDied() {
    co_await startSequence(slide(hostageDiedBanner.get(), {.hideOnArrival = true}));
}

Sequence LevelBanners::showPerfectKill() {
    // Outside play it leaves before touching bannerText, so another message there keeps its words.
    if (!GameManager::instance || GameManager::instance->state() != GameState::GamePlay) co_return;
    if (bannerText) bannerText->text = "PERFECT KILL!";
    co_await startSequence(slide(objectOf(bannerText), {.easeOut = true}));
}

void LevelBanners::flyRewardCoin(glm::vec2 point, int cashGained) {
    // The level's sum grows at once, while the counter is paid only when the coin lands.
    if (WinScreen::instance) WinScreen::instance->addLevelCoins(cashGained);
    // Holds just the amount and looks the HUD up on arrival, since it may be gone by then.
    auto pay = [cashGained] {
        if (LevelHud::instance) LevelHud::instance->payCoins(cashGained);
    };
    SceneObject* coin = rewardCoin ? spawnOnCanvas(rewardCoin.name, object(), point) : nullptr;
    // Without a coin to fly the payment is made right away, so the reward does not depend on the
    // animation.
    if (!coin || !LevelHud::instance) {
        pay();
        return;
    }
    growThenFly(
        *coin, point, LevelHud::instance->coinIconOnScreen(point),
        {.growSeconds = kCoinGrowSeconds, .growInRealTime = true, .flySeconds = kCoinFlightSeconds},
        pay);
}

void LevelBanners::hideBanners() {
    hide(objectOf(bannerText));
}

BW_REFLECT(LevelBanners) {
    BW_FIELD(bannerText);
    BW_FIELD(slideTo);
    BW_FIELD(hostageAppearedBanner);
    BW_FIELD(hostageSavedBanner);
    BW_FIELD(hostageDiedBanner);
    BW_FIELD(rewardCoin);
    BW_OPERATION(hideBanners);
}

}  // namespace bw
