/*
 * Fills in the win screen, credits its rewards and animates the rocket bar. WinCanvasEnabled
 * refreshes the texts on every call, but starts rocketProgress and adds a boss ticket only on the
 * first. rocketProgress stores its result before its first wait, so the animation shows what is
 * already saved. The triple-coins payment comes later, through the video's callback, and has its
 * own flag against paying twice.
 */
#include "game/ui/win_ui.h"

#include <charconv>
#include <cmath>

#include "engine/platform/services/publisher.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/time/waits.h"
#include "game/core/game_manager.h"
#include "game/core/helper_methods.h"
#include "game/core/level_scenes.h"
#include "game/core/publisher_access.h"
#include "game/core/saved_keys.h"
#include "game/pets/cutscene_manager.h"
#include "game/player/player_nav_mesh.h"
#include "game/ui/new_in_game.h"
#include "game/ui/newest_star_ui.h"

namespace bw {

namespace {

// The first scenes fill the rocket bar faster.
constexpr int kFastRocketSceneLimit = 6;
constexpr int kRocketStepsFast = 34;
constexpr int kRocketSteps = 25;
constexpr float kRocketStepSeconds = 0.009f;

// to_chars writes the shortest text that reads back as the same float, so 0.5 gives "50%". It adds
// no terminator, hence the end pointer.
std::string percentText(float fraction) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, fraction * 100);
    return std::string(text, result.ptr) + "%";
}

// Rounds because repeated steps of 0.01 drift: a fill of 0.3399 shows 34%, where a bare cast would
// show 33%.
std::string roundedPercentText(float fraction) {
    return std::to_string(int(std::nearbyint(fraction * 100))) + "%";
}

Image* parentImage(const Image& image) {
    SceneObject* parent = image.object().parentObject();
    return parent ? parent->getComponent<Image>() : nullptr;
}

}  // namespace

WinUi::WinUi()
    : allRanks{"IMPOSSIBLE",     "SLICE MASTER!", "BLADE RUNNER!", "ASSASSIN!",    "SWORD EXPERT!",
               "SHADOW WARRIOR", "PERFECT RUN!",  "#1 NINJA!",     "UNSTOPPABLE!", "SPEED DEMON!"} {
}

void WinUi::awake() {
    Instance = this;
}

void WinUi::start() {
    if (!winTxt) return;
    winTxt->text = activeSceneIsBoss()
                       ? "CLEARED!"
                       : "LEVEL " + std::to_string(read(keys::levelDisplay)) + " CLEARED!";
}

void WinUi::AsjudtWinCashtxt() {
    if (cashEarnedTxt)
        cashEarnedTxt->text = "+" + HelperMethods::NumberToCashFormat(cashGainedThisLvl, 2);
}

void WinUi::WinCanvasEnabled() {
    if (settingsobj) settingsobj->setActive(false);
    AsjudtWinCashtxt();
    if (slicesDoneTxt && NewestStarUI::Instance)
        slicesDoneTxt->text = std::to_string(NewestStarUI::Instance->totalSlices);
    // The mission id wraps around the titles: with ten of them, id 12 takes index 2, "BLADE
    // RUNNER!".
    if (rankGivenTxt && !allRanks.empty())
        rankGivenTxt->text = allRanks[size_t(read(keys::lastMissionId)) % allRanks.size()];
    // Opening the screen again (a second call from the level flow) shows it but pays nothing.
    if (rewardsCredited_) return;
    rewardsCredited_ = true;
    startSequence(rocketProgress());

    const bool endCutscene = CutsceneManager::Instance && CutsceneManager::Instance->levelEnd;
    // The confetti becomes a child of the ninja and so moves along with it. A level that ends in a
    // cutscene goes without.
    if (!endCutscene && confettiParticle && PlayerNavMesh::Instance) {
        Transform& ninja = PlayerNavMesh::Instance->transform();
        engine().instantiate(confettiParticle.name, ninja.position(), glm::quat(1, 0, 0, 0),
                             &ninja);
    }
    // Both conditions together still add a single ticket.
    if (collectedBossTicket || engine().scenes().activeName() == "E1") {
        add(keys::bossTicketsLeft, 1);
        if (bossTicektEarnedObj) bossTicektEarnedObj->setActive(true);
    }
}

void WinUi::TimesThreeRVClicked() {
    Publisher* sdk = publisher();
    if (!sdk || !sdk->isRewardedVideoReady()) return;
    // The video ends later, when this screen may be gone, so the callback holds a Ref and tests
    // it.
    Ref<WinUi> self = this;
    sdk->showRewardedVideo("x3Cash", [self](bool watched) {
        if (self) self->TimesThreeRVDone(watched);
    });
}

void WinUi::TimesThreeRVDone(bool isSuccess) {
    if (!isSuccess || tripled_) return;
    tripled_ = true;
    if (x3BtnObj) x3BtnObj->setActive(false);
    // The level's own coins are paid already, so twice the amount makes three times in all: 50
    // earned adds 100 before any adjustment.
    const int total = GameManager::AdjustAndGetCoins(2 * cashGainedThisLvl);
    if (NewInGame::Instance) NewInGame::Instance->SetExactCash(total);
}

void WinUi::showRocketFill(float fill, const std::string& text) {
    if (rocketFillImg) rocketFillImg->fillAmount = fill;
    if (rocketProgressTxt) rocketProgressTxt->text = text;
}

Sequence WinUi::rocketProgress() {
    if (rocketFillImg && rocketSprites.size() >= 3) {
        // Four rockets earned so far gives index 1. The total is read before it goes up below, so
        // the bar shows the rocket being filled, not the next one.
        const SpriteShape look = rocketSprites[size_t(read(keys::rocketsEarnedInTotal)) % 3];
        rocketFillImg->sprite = look;
        if (Image* background = parentImage(*rocketFillImg)) background->sprite = look;
    }
    // A width of zero hides the label until the last line of the sequence widens it again.
    if (lebelT) lebelT->transform().setLocalScale({0, 1, 1});

    // One step is a hundredth of the bar. From empty, 34 steps a win complete a rocket on the
    // third win, at 1.02, and 25 steps on the fourth.
    const int steps = engine().scenes().activeBuildIndex() <= kFastRocketSceneLimit
                          ? kRocketStepsFast
                          : kRocketSteps;
    float fill = read(keys::rocketUnlockProgress);
    showRocketFill(fill, percentText(fill));

    float progress = fill + float(steps) / 100;
    const bool completesRocket = progress >= 1;
    // What goes past 1 is not carried over: 0.68 plus 0.34 unlocks the rocket and starts the next
    // one at 0.
    if (completesRocket) {
        add(keys::rocketsAvailable, 1);
        add(keys::rocketsEarnedInTotal, 1);
        progress = 0;
    }
    // Written ahead of the waits, so a sequence cut short during the animation loses no progress.
    write(keys::rocketUnlockProgress, progress);

    for (int i = 0; i < steps; ++i) {
        fill += 0.01f;
        showRocketFill(fill, roundedPercentText(fill));
        co_await waitSeconds(kRocketStepSeconds);
        // An ordinary win waits twice per step, so its bar fills at half the pace of one that
        // completes a rocket.
        if (!completesRocket) co_await waitSeconds(kRocketStepSeconds);
    }
    if (completesRocket) {
        // The counted fill can end near 1.02, so it is set to exactly 1.
        showRocketFill(1, "UNLOCKED!");
        if (rocketFillImg && rocketFillImg->object().parentObject())
            tweenScale(rocketFillImg->object().parentObject()->transform(), 1.3f, 0.4f)
                .setEase(Ease::Linear)
                .setLoops(-1, LoopType::Yoyo);
        if (rocketEarnedObj) rocketEarnedObj->setActive(true);
    }
    if (lebelT) tweenScale(lebelT->transform(), glm::vec3(1), 0.5f);
}

// allRanks is not registered, as the constructor fills it. TimesThreeRVDone is not either: the
// video callback calls it.
BW_REFLECT(WinUi) {
    type.field("collectedBossTicket", &WinUi::collectedBossTicket)
        .field("winTxt", &WinUi::winTxt)
        .field("cashEarnedTxt", &WinUi::cashEarnedTxt)
        .field("slicesDoneTxt", &WinUi::slicesDoneTxt)
        .field("rankGivenTxt", &WinUi::rankGivenTxt)
        .field("settingsobj", &WinUi::settingsobj)
        .field("confettiParticle", &WinUi::confettiParticle)
        .field("lebelT", &WinUi::lebelT)
        .field("rocketFillImg", &WinUi::rocketFillImg)
        .field("rocketProgressTxt", &WinUi::rocketProgressTxt)
        .field("rocketSprites", &WinUi::rocketSprites)
        .field("rocketEarnedObj", &WinUi::rocketEarnedObj)
        .field("bossTicektEarnedObj", &WinUi::bossTicektEarnedObj)
        .field("x3BtnObj", &WinUi::x3BtnObj)
        .operation("WinCanvasEnabled", &WinUi::WinCanvasEnabled)
        .operation("TimesThreeRVClicked", &WinUi::TimesThreeRVClicked)
        .operation("AsjudtWinCashtxt", &WinUi::AsjudtWinCashtxt);
}

}  // namespace bw
