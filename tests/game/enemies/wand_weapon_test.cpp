/*
 * Times the wand's beam and burns in the pickup level, with the ninja held back so that it doesn't
 * reach the caster. After play() and holdNinjaBack(), the tests step frames and watch the beam's
 * enabled flag and the player's hit count. One measures the rhythm of the burns, the other drops
 * the wand while its beam is on.
 */
#include "game/enemies/wand_weapon.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/line_renderer.h"
#include "game/core/saved_keys.h"
#include "game/player/player_health.h"
#include "tests/game/enemies/pickup_fixture.h"

namespace bw::test {
namespace {

TEST_F(PickupLevelTest, TheWandBurnsAfterTwoPointFourSecondsThenEveryThreePointFour) {
    write(keys::firebaseLevelCounter, 5);
    play();
    holdNinjaBack();
    WandWeapon* wand = world().findComponent<WandWeapon>();
    ASSERT_NE(wand, nullptr);
    ASSERT_NE(wand->beam, nullptr);
    // Integer division: 5 / 2 is 2, plus 2 makes 4.
    EXPECT_EQ(WandWeapon::burnDamage(), 4);
    PlayerHealth& health = *PlayerHealth::instance;

    // The level starts with a refill, so hits are told by the hit count.
    double beamSince = -1;
    std::vector<double> burns;  // seconds of beam before each
    // The third burn is due 2.4 + 3.4 + 3.4 = 9.2 s after the beam shows, so 11 s leaves 1.8 s for
    // it to appear.
    for (int i = 0; i < int(11 / kFrame) && !health.isDead(); ++i) {
        const int hitsBefore = health.timesHit;
        const int pointsBefore = health.health;
        const bool full = pointsBefore == health.maxHealth;
        frames();
        // The beam came on during the frame just stepped, so that frame's length is taken off.
        if (beamSince < 0 && wand->beam->enabled()) beamSince = time().time() - time().deltaTime();
        if (health.timesHit == hitsBefore) continue;
        if (full) {
            EXPECT_EQ(pointsBefore - health.health, 4) << "\"FirebaseLvlCounter\" 5 / 2 + 2";
        }
        burns.push_back(time().time() - beamSince);
    }
    ASSERT_GE(beamSince, 0) << "the beam never showed";
    ASSERT_GE(burns.size(), 3u);
    EXPECT_NEAR(burns[0], 2.4, 2 * kFrame);
    EXPECT_NEAR(burns[1] - burns[0], 3.4, 2 * kFrame);
    EXPECT_NEAR(burns[2] - burns[1], 3.4, 2 * kFrame);
}

TEST_F(PickupLevelTest, ADroppedWandHidesItsBeamAndBurnsNoMore) {
    play();
    holdNinjaBack();
    WandWeapon* wand = world().findComponent<WandWeapon>();
    ASSERT_NE(wand, nullptr);
    Ref<LineRenderer> beam = wand->beam;
    ASSERT_TRUE(runUntil([&] { return beam->enabled(); }, 2));
    wand->dropToFloor();
    frames(2);
    EXPECT_FALSE(beam->enabled());
    const int hits = PlayerHealth::instance->timesHit;
    // Longer than the 3.4 s between burns, so a wand still burning would score a hit.
    realSeconds(4);
    EXPECT_EQ(PlayerHealth::instance->timesHit, hits);
}

}  // namespace
}  // namespace bw::test
