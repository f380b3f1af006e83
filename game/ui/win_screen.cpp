/*
 * Runs the screen shown after a won level: it credits the win's rewards once and animates the coin
 * sum and the rocket bar. Each open() counts the coins, then a one-time guard leads to the colour
 * step, the rocket bar, the confetti and a possible boss ticket. The sum comes from levelCoins_
 * and tripled_, and showCoins() records the number on display so that the next count continues
 * from there. Rocket progress is saved before its animation first waits, so the reward does not
 * depend on the bar finishing.
 */
#include "game/ui/win_screen.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/platform/services/publisher.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/core/cash_format.h"
#include "game/core/game_manager.h"
#include "game/core/level_scenes.h"
#include "game/core/publisher_access.h"
#include "game/core/saved_keys.h"
#include "game/cutscenes/cutscene_manager.h"
#include "game/player/route_walker.h"
#include "game/progression/player_colour.h"
#include "game/ui/level_hud.h"
#include "game/ui/slice_star_row.h"

namespace bw {

namespace {

// The first scenes fill the rocket bar faster.
constexpr int kFastRocketSceneLimit = 6;
constexpr int kRocketStepsFast = 34;
constexpr int kRocketSteps = 25;
constexpr float kRocketStepSeconds = 0.009f;  // game seconds per percent

// Keeps any fraction of a percent: 0.125 gives "12.5%", where roundedPercentText() gives "12%".
std::string percentText(float fraction) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, fraction * 100);
    return std::string(text, result.ptr) + "%";
}

// Rounding hides the float drift that builds up as the bar adds 0.01 again and again.
std::string roundedPercentText(float fraction) {
    return std::to_string(int(std::nearbyint(fraction * 100))) + "%";
}

Image* parentImage(const Image& image) {
    SceneObject* parent = image.object().parentObject();
    return parent ? parent->getComponent<Image>() : nullptr;
}

}  // namespace

WinScreen::WinScreen()
    : ranks{"IMPOSSIBLE",     "SLICE MASTER!", "BLADE RUNNER!", "ASSASSIN!",    "SWORD EXPERT!",
            "SHADOW WARRIOR", "PERFECT RUN!",  "#1 NINJA!",     "UNSTOPPABLE!", "SPEED DEMON!"} {}

void WinScreen::awake() {
    instance = this;
}

void WinScreen::start() {
    if (!titleText) return;
    titleText->text = activeSceneIsBoss()
                          ? "CLEARED!"
                          : "LEVEL " + std::to_string(read(keys::levelDisplay)) + " CLEARED!";
}

void WinScreen::showCoins(int coins) {
    shownCoins_ = coins;
    if (levelCoinsText) levelCoinsText->text = "+" + formatCash(coins, 2);
}

// The count must stop first, or its next frame would overwrite the full amount.
void WinScreen::showLevelCoins() {
    stopSequence(counting_);
    showCoins(countedCoins());
}

// Only one count may run, since two would write the same text in turn. The new one starts from the
// number on display, even if the old one was cut off halfway.
void WinScreen::countUpTo(int coins) {
    stopSequence(counting_);
    counting_ = startSequence(countUp(shownCoins_, coins));
}

// Uses real time, so slow motion does not stretch the count. Halfway through, share is 0.5 and
// eased is 0.75, so a count from 0 to 100 already shows 75.
Sequence WinScreen::countUp(int from, int to) {
    showCoins(from);
    for (float t = 0; t < kCountUpSeconds;) {
        co_await nextFrame();
        t += engine().time().unscaledDeltaTime();
        const float share = std::min(t / kCountUpSeconds, 1.0f);
        // Fast at first, settling on the amount.
        const float eased = 1 - (1 - share) * (1 - share);
        showCoins(from + int(std::lround(float(to - from) * eased)));
    }
    // Sets the exact amount, as the float arithmetic above can round very large sums.
    showCoins(to);
}

void WinScreen::addLevelCoins(int coins) {
    levelCoins_ += coins;
}

void WinScreen::awardBossTicket() {
    bossTicketAwarded_ = true;
}

void WinScreen::open() {
    if (settingsButton) settingsButton->setActive(false);
    countUpTo(countedCoins());
    if (slicesText && SliceStarRow::instance)
        slicesText->text = std::to_string(SliceStarRow::instance->totalSlices());
    // The modulo keeps any mission number inside the list: with ten titles, mission 13 takes index
    // 3.
    if (rankText && !ranks.empty())
        rankText->text = ranks[size_t(read(keys::lastMissionId)) % ranks.size()];
    // Opening the screen again (a second call from the level flow) shows it but pays nothing.
    if (rewardsCredited_) return;
    rewardsCredited_ = true;
    unlockColourStep();
    startSequence(rocketProgress());
    if (ticketBar && !activeSceneIsBoss()) ticketBar->startTicker();

    const bool endCutscene = CutsceneManager::instance && CutsceneManager::instance->levelEnd;
    if (!endCutscene && confetti && RouteWalker::instance) {
        Transform& ninja = RouteWalker::instance->transform();
        engine().instantiate(confetti.name, ninja.position(), glm::quat(1, 0, 0, 0), &ninja);
    }
    // One condition covers both reasons for a ticket, so scene E1 with an awarded ticket still
    // adds one, not two.
    if (bossTicketAwarded_ || engine().scenes().activeName() == "E1") {
        add(keys::bossTicketsLeft, 1);
        if (bossTicketEarnedBadge) bossTicketEarnedBadge->setActive(true);
    }
}

void WinScreen::unlockColourStep() {
    auto* colours = object().world().findComponent<PlayerColour>(true);
    if (!colours) return;
    // The limit is the index of the last open colour. With 5 colours and a limit of 4 there is
    // nothing left to open, and the saved progress stays as it is.
    if (read(keys::playerColourLimitInclusive) + 1 >= colours->colourCount()) return;
    // The threshold below is 0.9, halfway between four steps (0.8) and five (1.0), so rounding
    // cannot shift the unlock to another win.
    float progress = read(keys::colourProgress) + kColourStep;
    // Five steps of a fifth add up to a hair under one in floats.
    if (progress >= 1 - kColourStep / 2) {
        colours->increaseLimit();
        progress = 0;
    }
    write(keys::colourProgress, progress);
}

void WinScreen::onTripleCoinsClicked() {
    Publisher* sdk = publisher();
    if (!sdk || !sdk->isRewardedVideoReady()) return;
    // The video can end after this screen is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    Ref<WinScreen> self = this;
    sdk->showRewardedVideo("x3Cash", [self](bool watched) {
        if (self) self->onTripleCoinsVideoDone(watched);
    });
}

void WinScreen::onTripleCoinsVideoDone(bool isSuccess) {
    if (!isSuccess || tripled_) return;
    // Must be set before countUpTo(), because countedCoins() reads it. It also stops a second
    // callback from paying again. With 40 level coins, 80 more go to the balance and the sum
    // climbs to 120.
    tripled_ = true;
    if (tripleCoinsButton) tripleCoinsButton->setActive(false);
    const int total = GameManager::adjustAndGetCoins(2 * levelCoins_);
    if (LevelHud::instance) LevelHud::instance->showCoinTotal(total);
    countUpTo(countedCoins());
}

void WinScreen::showRocketFill(float fill, const std::string& text) {
    if (rocketFill) rocketFill->fillAmount = fill;
    if (rocketProgressText) rocketProgressText->text = text;
}

Sequence WinScreen::rocketProgress() {
    if (rocketFill && rocketSprites.size() >= 3) {
        // Read before the total is raised below, so the card shows the rocket being filled now,
        // not the next one.
        const SpriteShape look = rocketSprites[size_t(read(keys::rocketsEarnedInTotal)) % 3];
        rocketFill->sprite = look;
        if (Image* background = parentImage(*rocketFill)) background->sprite = look;
    }
    // The card has no width until the last line of this sequence tweens it to full size.
    if (rocketCard) rocketCard->transform().setLocalScale({0, 1, 1});

    const int steps = engine().scenes().activeBuildIndex() <= kFastRocketSceneLimit
                          ? kRocketStepsFast
                          : kRocketSteps;
    float fill = read(keys::rocketUnlockProgress);
    showRocketFill(fill, percentText(fill));

    // Anything past a full bar is dropped: 0.8 plus 25 steps makes 1.05, which earns a rocket and
    // saves 0. From empty, 25 steps take four wins and 34 take three.
    float progress = fill + float(steps) / 100;
    const bool completesRocket = progress >= 1;
    if (completesRocket) {
        add(keys::rocketsAvailable, 1);
        add(keys::rocketsEarnedInTotal, 1);
        progress = 0;
    }
    write(keys::rocketUnlockProgress, progress);

    for (int i = 0; i < steps; ++i) {
        fill += 0.01f;
        showRocketFill(fill, roundedPercentText(fill));
        co_await waitSeconds(kRocketStepSeconds);
        // A bar that will not complete waits twice per percent, so it fills at half the pace.
        if (!completesRocket) co_await waitSeconds(kRocketStepSeconds);
    }
    if (completesRocket) {
        // Pins the bar to exactly full, since the loop can run past 1 or stop a hair short of it.
        showRocketFill(1, "UNLOCKED!");
        if (rocketFill && rocketFill->object().parentObject())
            tweenScale(rocketFill->object().parentObject()->transform(), 1.3f, 0.4f)
                .setEase(Ease::Linear)
                .setLoops(-1, LoopType::Yoyo);
        if (rocketEarnedBadge) rocketEarnedBadge->setActive(true);
    }
    if (rocketCard) tweenScale(rocketCard->transform(), glm::vec3(1), 0.5f);
}

BW_REFLECT(WinScreen) {
    BW_FIELD(titleText);
    BW_FIELD(levelCoinsText);
    BW_FIELD(slicesText);
    BW_FIELD(rankText);
    BW_FIELD(settingsButton);
    BW_FIELD(confetti);
    BW_FIELD(rocketCard);
    BW_FIELD(rocketFill);
    BW_FIELD(rocketProgressText);
    BW_FIELD(rocketSprites);
    BW_FIELD(rocketEarnedBadge);
    BW_FIELD(bossTicketEarnedBadge);
    BW_FIELD(ticketBar);
    BW_FIELD(tripleCoinsButton);
    BW_OPERATION(open);
    BW_OPERATION(onTripleCoinsClicked);
    BW_OPERATION(showLevelCoins);
}

}  // namespace bw
