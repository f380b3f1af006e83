/*
 * Plays the boss level from the showcase to the return to a regular level and checks what each
 * stage leaves on screen and in the saved keys. Tests write the keys first, since the scene takes
 * its choices from them, then load, act and read the keys back. Strokes need loadBossFight,
 * because the marks stay hidden during the showcase; traceUntilDead then carries a test on to the
 * wheel and the exit. The two plain TEST cases call the reward and wheel formulas without a scene.
 */
#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "game/bosses/boss_rewards.h"
#include "game/bosses/multiplier_wheel.h"
#include "game/core/game_manager.h"
#include "game/progression/upgrade_panel.h"
#include "game/slicing/bake_mesh.h"
#include "tests/game/bosses/boss_test.h"

namespace bw::test {
namespace {

using BossFight = BossTest;

// Boss numbers count from 0. The expected values from boss 1 on follow 2 + 0.25 * (boss - 1), held
// at 4: boss 8 gives 2 + 7 * 0.25 = 3.75 and boss 9 reaches the cap. Boss 0 stands apart at 1.5,
// where the same formula would give 1.75.
TEST(BossRewards, TheMultiplierGrowsWithTheBossUpToFour) {
    struct Case {
        int boss;
        float multiplier;
        const char* label;
    };
    for (const Case c : {Case{0, 1.5f, "1.5"}, Case{1, 2, "2"}, Case{2, 2.25f, "2.25"},
                         Case{8, 3.75f, "3.75"}, Case{9, 4, "4"}, Case{30, 4, "4"}}) {
        EXPECT_FLOAT_EQ(bossCoinMultiplier(c.boss), c.multiplier) << "boss " << c.boss;
        // The label drops trailing zeros, so 2.0 reads "2" while 2.25 keeps both decimals.
        EXPECT_EQ(multiplierLabel(bossCoinMultiplier(c.boss)), c.label);
    }
}

TEST_F(BossFight, TheChosenBossIsShownWithItsMultiplier) {
    struct Case {
        int clicked;
        int shown;  // boss object shown
        float multiplier;
        const char* text;
    };
    // Mend of an obvious fault: a choice past the list fights the last boss, below it the first.
    for (const Case c : {Case{1, 1, 2, "X2"}, Case{0, 0, 1.5f, "X1.5"}, Case{4, 4, 2.75f, "X2.75"},
                         Case{99, 4, 2.75f, "X2.75"}, Case{-3, 0, 1.5f, "X1.5"}}) {
        // Saved before the load, because one frame later the spawner has already settled on its
        // boss.
        write(keys::bossNumberClicked, c.clicked);
        load("BOSS_LVL");
        frames(1);
        BossSpawner& spawner = *BossSpawner::instance;
        EXPECT_EQ(spawner.multiplierText->text, c.text) << "chosen " << c.clicked;
        // The multiplier follows the boss that is fought, not the number that was saved: 99 fights
        // boss 4 and pays 2 + 3 * 0.25 = 2.75, not the cap of 4.
        EXPECT_FLOAT_EQ(GameManager::instance->coinMultiplier(), c.multiplier);
        for (int i = 0; i < int(spawner.bosses.size()); ++i)
            EXPECT_EQ(spawner.bosses[size_t(i)]->activeSelf(), i == c.shown);
    }
}

TEST_F(BossFight, MarksShowOnlyOnceTheShowcaseIsOver) {
    load("BOSS_LVL");
    frames(2);
    EXPECT_TRUE(marks().shownMarks().empty());
    // The extra 0.2 seconds step past the end of the showcase, so the check does not fall on the
    // very frame of the change.
    realSeconds(BossSpawner::instance->showcaseSeconds + 0.2f);
    ASSERT_FALSE(marks().shownMarks().empty());
    EXPECT_EQ(marks().marksLeft(), int(marks().shownMarks().size()));
}

TEST_F(BossFight, AStrokeCompletesAMarkWithin48Dp) {
    struct Case {
        float reachShare;  // of the 48 dp
        bool completes;
    };
    // The shares sit on both sides of the limit. At 320 dpi, 48 dp are 96 pixels, so 0.9 passes
    // 86.4 pixels from the mark and 1.15 passes 110.4. The fight is loaded anew for each case, so
    // health starts from 200 again.
    for (const Case c : {Case{0, true}, Case{0.9f, true}, Case{1.15f, false}}) {
        loadBossFight();
        SceneObject& mark = *marks().shownMarks().front();
        strokeBeside(mark, c.reachShare * reachPixels());
        EXPECT_EQ(!mark.activeSelf(), c.completes) << c.reachShare << " of the reach";
        // One mark takes 20 of the 200 health, which is why ten marks fell the boss in the test
        // further down.
        EXPECT_EQ(marks().health(), c.completes ? 180 : 200);
    }
}

TEST_F(BossFight, APatternIsNeverShownTwiceRunning) {
    loadBossFight();
    int last = marks().currentPattern();
    std::set<int> seen{last};
    for (int i = 0; i < 60; ++i) {
        marks().showNextPattern();
        EXPECT_NE(marks().currentPattern(), last);
        last = marks().currentPattern();
        seen.insert(last);
    }
    // Swapping between two patterns would satisfy the check in the loop, so at least three
    // different ones must turn up.
    EXPECT_GT(seen.size(), 2u) << "the choice is random";
}

TEST_F(BossFight, TenMarksFellTheBossAndLaterStrokesChangeNothing) {
    write(keys::bossNumberClicked, 1);
    write(keys::coins, 500);
    loadBossFight();
    // Boss 1 has a multiplier of 2. The product is cut to whole coins for each mark before the ten
    // are summed, in the order the expected total below relies on.
    const int perMark = int(2.0f * float(markReward()));
    ASSERT_GT(perMark, 0);
    SceneObject& boss = *BossSpawner::instance->bosses[1];

    // The helper gives up after 40 strokes, so a result of 10 also shows that no stroke missed.
    EXPECT_EQ(traceUntilDead(), 10);
    EXPECT_EQ(marks().health(), 0);
    EXPECT_EQ(read(keys::coins), 500 + 10 * perMark) << "a tenth of the average price a mark";
    EXPECT_FALSE(marks().healthBar->object().activeSelf());
    EXPECT_FALSE(marks().shieldBar->activeSelf());
    EXPECT_TRUE(marks().rewardPanel->activeSelf());
    EXPECT_TRUE(marks().shownMarks().empty()) << "every pattern hidden";
    EXPECT_EQ(boss.getComponent<BakeMesh>(), nullptr) << "the boss is baked";
    EXPECT_EQ(boss.getComponent<Animator>(), nullptr);

    const int coins = read(keys::coins);
    // A long zigzag over the whole screen would cross marks wherever they stood. The frames after
    // it outlast the stroke, so a late payment would still show in the coins.
    input().swipe(frameCount() + 1, {{0, 0}, {1080, 1920}, {1080, 0}, {0, 1920}}, 20);
    frames(24);
    EXPECT_EQ(marks().health(), 0);
    EXPECT_EQ(read(keys::coins), coins);
}

TEST(BossWheel, PaysByWhereTheArrowStops) {
    struct Case {
        float degrees;
        float multiplier;
    };
    // Angles run from 0 to 360, so 345 means 15 degrees to the other side of the top. The close
    // pairs pin the sector edges: 6.577 still pays 2 and 6.6 pays 1.5, while 352.88 pays 3 and 353
    // is back to 2.
    for (const Case c :
         {Case{20, 1.5f}, Case{345, 3}, Case{0, 2}, Case{6.577f, 2}, Case{6.6f, 1.5f}, Case{40, 2},
          Case{339.659f, 2}, Case{352.88f, 3}, Case{353, 2}})
        EXPECT_FLOAT_EQ(MultiplierWheel::multiplierAt(c.degrees), c.multiplier) << c.degrees;
}

TEST_F(BossFight, TheStoppedWheelMultipliesTheDeathReward) {
    struct Case {
        float degrees;
        float wheel;
    };
    for (const Case c : {Case{20, 1.5f}, Case{345, 3}, Case{0, 2}}) {
        write(keys::bossNumberClicked, 1);
        write(keys::coins, 0);
        load("BOSS_LVL");
        frames(1);
        // The boss has not been beaten here, so the lookup passes true to reach the wheel while it
        // is still inactive.
        auto& wheel = *world().findComponent<MultiplierWheel>(true);
        wheel.arrow->transform().setLocalEulerAngles({0, 0, c.degrees});
        wheel.onStopClicked();
        // The second press must neither pay again nor change the multiplier. Coins were set to 0
        // above, so the total read below is the reward alone.
        wheel.onStopClicked();
        EXPECT_FLOAT_EQ(wheel.multiplier(), c.wheel) << c.degrees;
        // Coins are cut to whole numbers twice, first after the wheel and then after the level's
        // multiplier. A death reward of 25 with a wheel of 1.5 gives 37, then 74, where a single
        // cut at the end would give 75.
        const int reward = int(2.0f * float(int(float(deathReward()) * c.wheel)));
        EXPECT_EQ(read(keys::coins), reward) << "paid once, with the level's multiplier";
    }
}

TEST_F(BossFight, TheArrowSwingsAcrossTheTop) {
    loadBossFight();
    traceUntilDead();
    auto& wheel = *world().findComponent<MultiplierWheel>();
    float highest = 0, lowest = 0;
    for (int i = 0; i < 180; ++i) {
        frames(1);
        float a = wheel.arrow->transform().localEulerAngles().z;
        // Euler angles come back as 0 to 360; this turns them into signed ones, so 350 becomes -10
        // and the two sides of the swing can be compared.
        if (a > 180) a -= 360;
        EXPECT_LT(std::abs(a), MultiplierWheel::kSwingEdge + 4) << "frame " << i;
        highest = std::max(highest, a);
        lowest = std::min(lowest, a);
    }
    // Staying inside the edge would also hold for an arrow that never moves, so the swing must
    // pass 30 degrees on both sides within the 180 frames.
    EXPECT_GT(highest, 30);
    EXPECT_LT(lowest, -30);
}

TEST_F(BossFight, BeatingTheHighestOpenBossOpensTheNext) {
    struct Case {
        int opened;
        int clicked;
        int openedAfter;
    };
    // The saved number is the highest open boss. Beating boss 3 with 3 open raises it to 4;
    // beating boss 1 again leaves it at 3, so a replay neither opens a boss nor lowers the
    // progress.
    for (const Case c : {Case{3, 3, 4}, Case{3, 1, 3}, Case{0, 0, 1}}) {
        write(keys::bossNumber, c.opened);
        write(keys::bossNumberClicked, c.clicked);
        loadBossFight();
        traceUntilDead();
        BossSpawner::instance->completeBoss();
        EXPECT_EQ(read(keys::bossNumber), c.openedAfter) << c.opened << " open, " << c.clicked;
    }
}

TEST_F(BossFight, FinishingGoesBackToTheCurrentLevel) {
    struct Case {
        int pointer;
        int pointerAfter;
        const char* scene;
    };
    // A pointer past the levels is set back to 3 by the level loader.
    for (const Case c : {Case{5, 5, "5"}, Case{1, 1, "1"}, Case{40, 3, "3"}, Case{-7, 3, "3"}}) {
        write(keys::levelPointer, c.pointer);
        loadBossFight();
        traceUntilDead();
        // The wheel is stopped before the fight is completed, both through real buttons. A button
        // that is not shown makes tap return false and ends the test here, before the scene check
        // could mislead.
        ASSERT_TRUE(tap("onStopClicked"));
        ASSERT_TRUE(tap("completeBoss"));
        frames(2);
        EXPECT_EQ(engine().scenes().activeName(), c.scene) << "pointer " << c.pointer;
        EXPECT_EQ(read(keys::levelPointer), c.pointerAfter);
    }
}

}  // namespace
}  // namespace bw::test
