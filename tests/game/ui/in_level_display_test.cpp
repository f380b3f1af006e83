/*
 * Tests what the player sees during a level: the title, coin totals, critical bar, armour cross,
 * banners and flying coins. Saved values are written before the level loads or changed through the
 * HUD, and the results are read from the text, images and saved coins. Several tests slow or
 * freeze the time scale and then wait in real seconds, to prove that the display does not run on
 * game time. In boss scenes the multiplier doubles what is paid out, so the saved total and the
 * displayed reward can differ.
 */
#include "game/ui/level_hud.h"

#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/player/sword_glow.h"
#include "game/slicing/cut_payout.h"
#include "game/ui/level_banners.h"
#include "game/ui/ui_pulse.h"
#include "game/ui/win_screen.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

class InLevelDisplayTest : public UiTest {
protected:
    LevelHud& hud() { return *LevelHud::instance; }
    int coins() { return read(keys::coins); }
};

TEST_F(InLevelDisplayTest, StartShowsTheTitleAndTheSavedCoins) {
    // Both values are saved before load(), because the HUD picks them up as the level starts. 1500
    // is shortened to 1.5K.
    write(keys::coins, 1500);
    write(keys::levelDisplay, 12);
    load();
    EXPECT_EQ(hud().levelText->text, "LEVEL 12");
    EXPECT_EQ(hud().coinsText->text, "1.5K");
    EXPECT_EQ(hud().coinPulse->lastPlayed(), "cashPulse") << "IncrementCash(0) pulses too";
}

TEST_F(InLevelDisplayTest, PaymentsUseTheLevelsMultiplierButTheFightCounterDoesNot) {
    load("uiBOSS");
    ASSERT_EQ(GameManager::instance->coinMultiplier(), 2);
    // The flag shows or hides the fight counter; either way the count starts again from zero.
    hud().resetFightCoins(true);
    const int before = coins();
    const int pulses = hud().coinPulse->playCount();
    hud().payCoins(10);
    // Ten coins are saved as 20 in the boss level, while the fight counter keeps the amount before
    // the multiplier.
    EXPECT_EQ(coins(), before + 20);
    EXPECT_EQ(hud().fightCoins, 10);
    EXPECT_EQ(hud().fightCoinsText->text, "+10");
    EXPECT_EQ(hud().coinPulse->playCount(), pulses + 1);

    hud().resetFightCoins(false);
    hud().payCoins(5);
    EXPECT_EQ(hud().fightCoins, 5) << "a hidden counter still adds";
    EXPECT_EQ(hud().fightCoinsText->text, "0") << "but is not rewritten";
    // 123456 over 1000 is 123.456, shown with two decimals as 123.46K; the 1.5K above shows that
    // trailing zeros are dropped.
    hud().showCoinTotal(123456);
    EXPECT_EQ(hud().coinsText->text, "123.46K");
}

TEST_F(InLevelDisplayTest, TheCoinMultiplierBadgeShowsOnlyInBossScenes) {
    for (const auto& [scene, shown] : {std::pair{"uiLevel", false}, std::pair{"uiBOSS", true}}) {
        load(scene);
        hud().showCoinMultiplier();
        // The badge is found as the coin text's first child, so the order of children in the scene
        // matters here.
        EXPECT_EQ(hud().coinsText->transform().child(0)->object().activeSelf(), shown) << scene;
    }
}

TEST_F(InLevelDisplayTest, CriticalBarChargesFillsAndSpends) {
    load();
    std::vector<Ref<Image>> bars;
    for (int i = 0; i < 3; ++i)
        bars.emplace_back(world().createObject("Segment")->addComponent<Image>());
    // Three stand-alone segments replace the scene's bars, so that the bar is full at a charge of
    // three.
    hud().criticalBars = bars;
    SceneObject* sword = world().createObject("Sword");
    auto* heldSword = sword->addComponent<SwordGlow>();
    heldSword->criticalParticle = world().createObject("Glow", &sword->transform());
    heldSword->criticalParticle->setActive(false);
    // Called once the sword exists, so that the HUD can reach its glow when the bar fills.
    hud().findSword();

    // The result says whether this hit spends the critical strike, not whether the bar is full.
    // Charges of 2 and then 3 both return false; the next hit returns true and empties the bar to
    // 0 without counting itself.
    EXPECT_FALSE(hud().increaseCriticalBar(2));
    EXPECT_EQ(bars[0]->colour, hud().criticalBarOn);
    EXPECT_EQ(bars[1]->colour, hud().criticalBarOn);
    EXPECT_FALSE(heldSword->criticalParticle->activeSelf());
    EXPECT_FALSE(hud().increaseCriticalBar(1));
    for (const Ref<Image>& bar : bars) EXPECT_EQ(bar->colour, hud().criticalChargedUp);
    EXPECT_TRUE(heldSword->criticalParticle->activeSelf()) << "a full bar sets the sword alight";
    hud().endCriticalEffect();
    EXPECT_TRUE(heldSword->criticalParticle->activeSelf()) << "kept while full";
    EXPECT_TRUE(hud().increaseCriticalBar(1)) << "the strike is spent";
    EXPECT_EQ(hud().criticalCharge, 0);
    for (const Ref<Image>& bar : bars) EXPECT_EQ(bar->colour, hud().criticalBarOff);
}

TEST_F(InLevelDisplayTest, ArmourCrossFollowsTheLatestHitForAFifthOfASecond) {
    load();
    engine().time().setTimeScale(0.1f);
    SceneObject& cross = *hud().armourHitCross;
    hud().showArmourHit({0, 0, 0});
    EXPECT_TRUE(cross.activeSelf());
    realSeconds(0.15f);
    hud().showArmourHit({0, 0, 0});  // restarts
    realSeconds(0.15f);
    EXPECT_TRUE(cross.activeSelf());
    realSeconds(0.1f);
    EXPECT_FALSE(cross.activeSelf()) << "real time, not slowed down";
}

// The win screen counts the reward of 4 as soon as the sequence starts, while the saved coins are
// checked after 1.6 real seconds. At scale 0 a wait in game time would never end.
TEST_F(InLevelDisplayTest, ASavedHostagePaysTwoCoinRewardsEvenWhileFrozen) {
    for (float scale : {1.0f, 0.0f}) {
        load("uiBOSS");
        engine().time().setTimeScale(scale);
        const int before = coins();
        LevelBanners& banners = *LevelBanners::instance;
        banners.startSequence(banners.showHostageSaved());
        EXPECT_TRUE(banners.hostageSavedBanner->activeSelf());
        EXPECT_EQ(WinScreen::instance->levelCoins(), 4);
        realSeconds(1.6f);
        EXPECT_EQ(coins() - before, 8) << "2 + 2, doubled in the boss level, at scale " << scale;
        EXPECT_FALSE(banners.hostageSavedBanner->activeSelf());
    }
}

TEST_F(InLevelDisplayTest, BannersSlideInRealTimeAndThePerfectKillOnlyInPlay) {
    load("uiFight");
    LevelBanners& banners = *LevelBanners::instance;
    Text& warning = *banners.bannerText;
    // Still in the menu, so the sequence must leave the banner hidden; the same call is repeated
    // once play has begun.
    banners.startSequence(banners.showPerfectKill());
    EXPECT_FALSE(warning.object().activeSelf()) << "not in the menu";
    GameManager::instance->updateGameState(GameState::GamePlay);
    banners.startSequence(banners.showPerfectKill());
    EXPECT_EQ(warning.text, "PERFECT KILL!");
    EXPECT_TRUE(warning.object().activeSelf());

    engine().time().setTimeScale(0.1f);
    // Both banners write to the same text object, so the later one replaces the words of the
    // first.
    banners.startSequence(banners.showBossIncoming());
    EXPECT_EQ(warning.text, "BOSS INCOMING!!!");
    realSeconds(1.3f);
    EXPECT_TRUE(warning.object().activeSelf());
    // That makes 1.5 real seconds but only 0.15 of game time, so the banner must be timed by real
    // time.
    realSeconds(0.2f);
    EXPECT_FALSE(warning.object().activeSelf());
}

TEST_F(InLevelDisplayTest, ACutsCoinFliesFromTheFingerToTheCounterInSlowMotion) {
    load();
    engine().time().setTimeScale(0.1f);
    // Counts by name among the children of the coin icon's grandparent, where the flying coins are
    // added.
    auto flyingCoins = [&] {
        int n = 0;
        for (Transform* child :
             hud().coinIcon->parentObject()->parentObject()->transform().children())
            n += child->object().name == "Flying Coin";
        return n;
    };
    const int before = coins();
    const int pulses = hud().coinPulse->playCount();
    find<CutPayout>().payForCut();
    // No frame has run since the cut, so payment does not wait for the coin to land.
    EXPECT_GT(coins(), before) << "the counter pays at once";
    EXPECT_EQ(flyingCoins(), 1);
    realSeconds(0.5f);
    EXPECT_EQ(flyingCoins(), 0) << "arrived within half a second of real time";
    EXPECT_EQ(hud().coinPulse->playCount(), pulses + 2) << "a pulse to pay, one at arrival";
}

}  // namespace
}  // namespace bw::test
