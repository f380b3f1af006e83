#include <gtest/gtest.h>

#include "game/app/bot.h"
#include "game/app/level_tally.h"
#include "game/bosses/boss_rewards.h"
#include "game/bosses/multiplier_wheel.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "tests/game/bosses/boss_test.h"

namespace bw::test {
namespace {

using BossChallenge = BossTest;

// From the level menu with a ticket to the fallen boss and back, every step a touch on screen.
TEST_F(BossChallenge, ATicketTakesThePlayerThroughTheBossAndHome) {
    write(keys::bossTicketsLeft, 1);
    write(keys::levelPointer, 4);
    write(keys::coins, 1000);
    ASSERT_TRUE(engine().scenes().loadNow(4 + 3));
    realSeconds(1);
    const std::string home = engine().scenes().activeName();
    EXPECT_EQ(home, "4");

    ASSERT_TRUE(tap("onBossButtonClicked")) << "the menu's boss button";
    ASSERT_TRUE(tap("onChallengeClicked")) << "the boss menu's challenge";
    frames(2);
    ASSERT_EQ(engine().scenes().activeName(), "BOSS_LVL");
    EXPECT_EQ(read(keys::bossTicketsLeft), 0);
    realSeconds(BossSpawner::instance->showcaseSeconds + kCameraBlendSeconds);

    const float multiplier = GameManager::instance->coinMultiplier();
    EXPECT_FLOAT_EQ(multiplier, 1.5f);
    const int coinsAtStart = read(keys::coins);
    // Each pattern traced in one stroke through its marks, as a player draws it.
    for (int stroke = 0; stroke < 20 && !marks().dead(); ++stroke) {
        std::vector<glm::vec2> path;
        for (SceneObject* mark : marks().shownMarks()) path.push_back(screenPoint(*mark));
        std::sort(path.begin(), path.end(), [](glm::vec2 a, glm::vec2 b) { return a.y < b.y; });
        if (path.size() == 1) path.push_back(path.front() + glm::vec2(0, 30));
        input().swipe(frameCount() + 1, path, 12);
        frames(20);
    }
    ASSERT_TRUE(marks().dead());
    const int perMark = int(multiplier * float(markReward()));
    EXPECT_EQ(read(keys::coins), coinsAtStart + 10 * perMark);

    ASSERT_TRUE(tap("onStopClicked")) << "the wheel's stop";
    const float wheel = world().findComponent<MultiplierWheel>()->multiplier();
    const int death = int(multiplier * float(int(float(deathReward()) * wheel)));
    EXPECT_EQ(read(keys::coins), coinsAtStart + 10 * perMark + death);

    ASSERT_TRUE(tap("completeBoss")) << "the reward's continue";
    frames(2);
    EXPECT_EQ(engine().scenes().activeName(), home) << "back on the current level";
    EXPECT_EQ(read(keys::bossNumber), 1) << "the next boss is open";
    EXPECT_EQ(read(keys::coins), coinsAtStart + 10 * perMark + death);
}

// The bot plays boss levels as a player does: holding a ticket in the menu it opens the boss menu,
// takes the challenge, traces the marks and goes home with the boss beaten.
TEST_F(BossChallenge, TheBotHoldingATicketTakesTheChallengeAndWins) {
    write(keys::bossTicketsLeft, 1);
    write(keys::levelPointer, 2);
    LevelTally tally;
    Bot bot;
    engine().setInputSource(&bot);
    ASSERT_TRUE(engine().scenes().loadNow(2 + 3));
    bool fought = false;
    for (int i = 0; i < 60 * 60 && tally.bossWins() == 0; ++i) {
        frames(1);
        fought |= engine().scenes().activeName() == "BOSS_LVL";
    }
    frames(2);
    EXPECT_TRUE(fought);
    EXPECT_EQ(tally.bossWins(), 1);
    EXPECT_EQ(tally.attempts(), 0) << "the level itself was not played yet";
    EXPECT_EQ(read(keys::bossTicketsLeft), 0);
    EXPECT_EQ(read(keys::bossNumber), 1);
    EXPECT_EQ(engine().scenes().activeName(), "2") << "back on the current level";
    engine().setInputSource(&input());
}

}  // namespace
}  // namespace bw::test
