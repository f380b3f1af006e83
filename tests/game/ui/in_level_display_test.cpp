/*
 * Checks the display shown during a level: coins, critical bar, armour cross and banners. Each
 * test loads a UI scene, calls the display or the banners directly, and reads back texts, colours,
 * active flags and the saved coins. Where timing matters, the time scale is lowered or set to zero
 * while the test waits in real seconds, which shows that slow motion does not stretch the effects.
 */
#include "game/ui/new_in_game.h"

#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/player/my_sword.h"
#include "game/ui/clarity_showcases_ui.h"
#include "game/ui/ui_pulse.h"
#include "game/ui/win_ui.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

class InLevelDisplayTest : public UiTest {
protected:
    NewInGame& hud() { return *NewInGame::Instance; }
    int coins() { return read(keys::coins); }
};

TEST_F(InLevelDisplayTest, StartShowsTheTitleAndTheSavedCoins) {
    write(keys::coins, 1500);
    write(keys::levelDisplay, 12);
    load();
    EXPECT_EQ(hud().myLvlDisplay->text, "LEVEL 12");
    EXPECT_EQ(hud().cashTxt->text, "1.5K");
    EXPECT_EQ(hud().pulseCashAnim->lastPlayed(), "cashPulse") << "IncrementCash(0) pulses too";
}

TEST_F(InLevelDisplayTest, PaymentsUseTheLevelsMultiplierButTheFightCounterDoesNot) {
    load("uiBOSS");
    ASSERT_EQ(GameManager::Instance->extraCashMult, 2);
    hud().EnableCashEarnedTxt(true);
    const int before = coins();
    const int pulses = hud().pulseCashAnim->playCount();
    hud().IncrementCash(10);
    // The boss scene doubles what is saved, 10 × 2 = 20, while the fight counter adds the plain
    // 10.
    EXPECT_EQ(coins(), before + 20);
    EXPECT_EQ(hud().cashEarnedThisSection, 10);
    EXPECT_EQ(hud().cashEarnedInSeshTxt->text, "+10");
    EXPECT_EQ(hud().pulseCashAnim->playCount(), pulses + 1);

    hud().EnableCashEarnedTxt(false);
    hud().IncrementCash(5);
    // The total is 5 and not 15, so switching the counter off has also set it back to zero.
    EXPECT_EQ(hud().cashEarnedThisSection, 5) << "a hidden counter still adds";
    EXPECT_EQ(hud().cashEarnedInSeshTxt->text, "0") << "but is not rewritten";
    hud().SetExactCash(123456);
    // 123456 / 1000 = 123.456, shown with two decimals and rounded up.
    EXPECT_EQ(hud().cashTxt->text, "123.46K");
}

TEST_F(InLevelDisplayTest, TheCoinMultiplierBadgeShowsOnlyInBossScenes) {
    for (const auto& [scene, shown] : {std::pair{"uiLevel", false}, std::pair{"uiBOSS", true}}) {
        load(scene);
        hud().ShowCoinMult();
        // The badge is found by position, so it must remain the first child of the coin text.
        EXPECT_EQ(hud().cashTxt->transform().child(0)->object().activeSelf(), shown) << scene;
    }
}

TEST_F(InLevelDisplayTest, CriticalBarChargesFillsAndSpends) {
    load();
    std::vector<Ref<Image>> bars;
    for (int i = 0; i < 3; ++i)
        bars.emplace_back(world().createObject("Segment")->addComponent<Image>());
    hud().criticalBars = bars;
    SceneObject* sword = world().createObject("Sword");
    auto* mySword = sword->addComponent<MySword>();
    mySword->criticalParticle = world().createObject("Glow", &sword->transform());
    mySword->criticalParticle->setActive(false);
    // The sword and its particle have to exist before this call, which connects the display to
    // them.
    hud().FindSword();

    // The return value reports a spent strike, not a full bar. With three segments, adding 2 and
    // then 1 returns false both times, and only the next call returns true and empties the bar.
    EXPECT_FALSE(hud().IncreaseCriticalBar(2));
    EXPECT_EQ(bars[0]->color, hud().criticalBarOn);
    EXPECT_EQ(bars[1]->color, hud().criticalBarOn);
    EXPECT_FALSE(mySword->criticalParticle->activeSelf());
    EXPECT_FALSE(hud().IncreaseCriticalBar(1));
    for (const Ref<Image>& bar : bars) EXPECT_EQ(bar->color, hud().criticalChargedUp);
    EXPECT_TRUE(mySword->criticalParticle->activeSelf()) << "a full bar sets the sword alight";
    // Putting out the fire has no effect here because the bar is still charged.
    hud().GetRidOfCritFire();
    EXPECT_TRUE(mySword->criticalParticle->activeSelf()) << "kept while full";
    EXPECT_TRUE(hud().IncreaseCriticalBar(1)) << "the strike is spent";
    EXPECT_EQ(hud().criticalIndex, 0);
    for (const Ref<Image>& bar : bars) EXPECT_EQ(bar->color, hud().criticalBarOff);
}

TEST_F(InLevelDisplayTest, ArmourCrossFollowsTheLatestHitForAFifthOfASecond) {
    load();
    engine().time().setTimeScale(0.1f);
    SceneObject& cross = *hud().xForArmourObj;
    hud().ArmourHitShowX({0, 0, 0});
    EXPECT_TRUE(cross.activeSelf());
    realSeconds(0.15f);
    hud().ArmourHitShowX({0, 0, 0});  // restarts
    // 0.3 s have now passed since the first hit but only 0.15 s since the second, so the cross is
    // visible only if the second hit restarted the 0.2 s. The last wait brings that to 0.25 s.
    realSeconds(0.15f);
    EXPECT_TRUE(cross.activeSelf());
    realSeconds(0.1f);
    EXPECT_FALSE(cross.activeSelf()) << "real time, not slowed down";
}

TEST_F(InLevelDisplayTest, ASavedHostagePaysTwoCoinRewardsEvenWhileFrozen) {
    for (float scale : {1.0f, 0.0f}) {
        // Loading again on each pass starts the level's total afresh, so it reads 4 both times,
        // while the saved coins are compared with their value before the rescue.
        load("uiBOSS");
        engine().time().setTimeScale(scale);
        const int before = coins();
        ClarityShowcasesUI& banners = *ClarityShowcasesUI::Instance;
        banners.startSequence(banners.HostageSavedCo());
        EXPECT_TRUE(banners.HostageSavedbj->activeSelf());
        // The level's total holds both rewards as soon as the sequence starts; the saved coins are
        // checked only after the wait.
        EXPECT_EQ(WinUi::Instance->cashGainedThisLvl, 4);
        realSeconds(1.6f);
        EXPECT_EQ(coins() - before, 8) << "2 + 2, doubled in the boss level, at scale " << scale;
        EXPECT_FALSE(banners.HostageSavedbj->activeSelf());
    }
}

TEST_F(InLevelDisplayTest, BannersSlideInRealTimeAndThePerfectKillOnlyInPlay) {
    load();
    ClarityShowcasesUI& banners = *ClarityShowcasesUI::Instance;
    Text& warning = *banners.warningTxt;
    // The refused banner is started first, while the text is still hidden, so an inactive text
    // proves that the sequence did nothing.
    banners.startSequence(banners.PerfectKillCo());
    EXPECT_FALSE(warning.object().activeSelf()) << "not in the menu";
    GameManager::Instance->State = GameState::GamePlay;
    banners.startSequence(banners.PerfectKillCo());
    EXPECT_EQ(warning.text, "PERFECT KILL!");
    EXPECT_TRUE(warning.object().activeSelf());

    engine().time().setTimeScale(0.1f);
    // This banner uses the same text object while the perfect-kill one is still showing, and its
    // words must replace the earlier ones at once.
    banners.startSequence(banners.BossUpcomingCo());
    EXPECT_EQ(warning.text, "BOSS INCOMING!!!");
    realSeconds(1.3f);
    EXPECT_TRUE(warning.object().activeSelf());
    // The banner has to end between 1.3 and 1.5 s of real time. At scale 0.1 only 0.15 s of game
    // time have passed by then, so a wait in game time would leave it on screen.
    realSeconds(0.2f);
    EXPECT_FALSE(warning.object().activeSelf());
}

}  // namespace
}  // namespace bw::test
