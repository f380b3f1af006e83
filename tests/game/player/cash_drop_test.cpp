/*
 * Follows a released coin until it pays into the saved coin count, and checks how long that takes,
 * how much is paid and what a stopped clock does to it. Each test releases a coin through the
 * fixture and steps frames until the saved count changes, so time is measured in real frames
 * whatever the game's time scale is.
 */
#include "game/player/cash_drop.h"

#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "game/core/saved_keys.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

class CashDropTest : public UiTest {
protected:
    void SetUp() override { load(); }
    // A coin released 12 units in front of the camera, below the middle of the screen.
    CashDrop& releaseCoin() {
        const Camera& camera = *Camera::main();
        SceneObject* coin = world().createObject("Coin");
        coin->transform().setPosition(camera.screenToWorldPoint({540, 500, 12}));
        return *coin->addComponent<CashDrop>();
    }
    // Real seconds until the coin pays, or -1 when it has not after `limit` seconds.
    float secondsToPay(float limit = 5) {
        // A change in the saved count is taken as the payment, so keep one coin in flight at a
        // time: the count does not tell whose payment it was.
        const int before = read(keys::coins);
        for (int frame = 1; frame <= int(limit / kFrame); ++frame) {
            frames(1);
            if (read(keys::coins) != before) return float(frame) * kFrame;
        }
        return -1;
    }
};

TEST_F(CashDropTest, CoinsFlyInTheSameRealTimeInSlowMotion) {
    releaseCoin();
    const float atFullSpeed = secondsToPay();
    ASSERT_GT(atFullSpeed, 0.2f) << "the coin has a way to go";
    // A flight tied to scaled time would take ten times as long here, far outside the two frames
    // of tolerance below.
    engine().time().setTimeScale(0.1f);
    releaseCoin();
    const float inSlowMotion = secondsToPay();
    EXPECT_NEAR(inSlowMotion, atFullSpeed, 2 * kFrame);
}

TEST_F(CashDropTest, PaysTheAmountTimesItsMultiplierButNeverLessThanTwo) {
    struct Case {
        int amount;
        float multiplier;
        int paid;
    };
    // 1 x 1 and 0 x 1 are raised to the minimum of 2, while 3 x 1.5 = 4.5 pays 4, so the fraction
    // is dropped.
    const std::vector<Case> cases{{1, 1, 2}, {0, 1, 2}, {3, 1, 3}, {3, 1.5f, 4}, {5, 2, 10}};
    for (const Case& c : cases) {
        CashDrop& coin = releaseCoin();
        frames(1);  // created: the amount starts at 1 until the pool sets it
        coin.carry(c.amount);
        coin.coinsMultiplier = c.multiplier;
        const int before = read(keys::coins);
        ASSERT_GT(secondsToPay(), 0);
        EXPECT_EQ(read(keys::coins) - before, c.paid) << c.amount << " x " << c.multiplier;
        EXPECT_FALSE(coin.object().activeSelf()) << "back in the pool";
    }
}

TEST_F(CashDropTest, AFrozenGameHoldsTheCoinWhereItIs) {
    CashDrop& coin = releaseCoin();
    frames(1);
    engine().time().setTimeScale(0);
    const glm::vec3 held = coin.transform().position();
    // The -1 means that a full second of frames went by without a payment.
    EXPECT_EQ(secondsToPay(1), -1);
    EXPECT_EQ(coin.transform().position(), held);
    engine().time().setTimeScale(1);
    EXPECT_GT(secondsToPay(), 0);
}

}  // namespace
}  // namespace bw::test
