/*
 * Loads the pickup level and takes a cut pickup through its pull, the offer it opens and the
 * answer to it. The tests call onSliced() in place of a real stroke, step frames until the offer
 * panel is active, and answer by invoking its buttons. The time scale links these steps: the pull
 * stands still at 0, the open offer holds it at 0, and the answer brings back the value from
 * before. Further tests cover a level without a ready video, a pickup whose record is missing, and
 * the pose of the weapon handed over.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/math.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "game/progression/power_up_offer.h"
#include "game/progression/sword_keeper.h"
#include "tests/game/enemies/pickup_fixture.h"

namespace bw::test {
namespace {

TEST_F(PickupLevelTest, WithoutAReadyVideoThePickupIsGoneAtCreation) {
    // Has to be set before the load, because one frame later both the pickup and its floating
    // weapon must already be gone.
    publisher().settings().rewardedVideoReady = false;
    load("pickup_level");
    frames(1);
    EXPECT_EQ(pickup(), nullptr);
    EXPECT_EQ(world().findObject("Floating Weapon"), nullptr);
}

TEST_F(PickupLevelTest, TheFloatingWeaponSpinsHalfATurnASecond) {
    play();
    Transform& model = pickup()->floatingWeapon->transform();
    const glm::vec3 before = model.forward();
    realSeconds(0.5f);
    // Half a turn a second for 0.5 s is 90 degrees, and perpendicular unit vectors have a dot
    // product of 0. The tolerance of 0.05 lets the angle be off by just under 3 degrees.
    EXPECT_NEAR(glm::dot(before, model.forward()), 0, 0.05f) << "a quarter turn in half a second";
}

TEST_F(PickupLevelTest, APullWhilePlayIsFrozenHoldsStillThenGoesOn) {
    play();
    PowerUpPickup& cutOne = *pickup();
    cutOne.onSliced();
    frames(2);
    ninja().setTimeScale(0);  // another pause comes over the pull
    const glm::vec3 held = cutOne.floatingWeapon->transform().position();
    frames(30);
    // At scale 0 a frame has no game time, and dividing by it would turn the position into NaN or
    // infinity.
    EXPECT_TRUE(isFinite(cutOne.floatingWeapon->transform().position()));
    EXPECT_EQ(cutOne.floatingWeapon->transform().position(), held);
    EXPECT_FALSE(cutOne.offerIsOpen());
    ninja().setTimeScale(1);
    EXPECT_TRUE(runUntil([&] { return cutOne.offerIsOpen(); }, 3));
}

// One way through the offer. The name becomes the end of the test's name, so it may hold only
// letters, digits and underscores.
struct AnswerCase {
    const char* name;
    float scaleBefore;  // slow motion while slicing, or full speed
    bool take;
};

class PickupOfferTest : public PickupLevelTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PickupOfferTest, ACutOpensTheOfferOnceFreezesAndRestoresTheSpeedItHad) {
    play();
    const AnswerCase c = GetParam();
    ninja().setTimeScale(c.scaleBefore);
    // A scene animation that ignores the time scale.
    auto* spinner = world().createObject("Unscaled Spinner")->addComponent<Animator>();
    spinner->unscaledTime = true;
    PowerUpOffer& offer = *PowerUpOffer::instance;
    PowerUpPickup& cutOne = *pickup();
    // The Ref turns false when the pickup is removed, while the plain reference would dangle.
    // After the answer only the Ref may be used.
    Ref<PowerUpPickup> alive = &cutOne;
    cutOne.onSliced();
    cutOne.onSliced();  // a second stroke through the shrinking bubble
    EXPECT_TRUE(GameManager::instance->isChainsaw) << "set at the cut, whatever the answer";
    EXPECT_TRUE(cutOne.isFlying());

    // The limit counts real time: at scale 0.1, 3 real seconds hold just 0.3 s of game time, and
    // the pull has to finish within that too.
    ASSERT_TRUE(runUntil([&] { return offer.panel->activeSelf(); }, 3));
    EXPECT_FALSE(cutOne.isFlying()) << "the pull ends when the offer opens";
    EXPECT_EQ(time().timeScale(), 0);
    EXPECT_FALSE(spinner->unscaledTime) << "switched to game time so it freezes too";
    const glm::vec3 held = cutOne.floatingWeapon->transform().position();
    frames(30);
    EXPECT_EQ(cutOne.floatingWeapon->transform().position(), held) << "nothing moves at scale 0";

    // The offer closes on its answer; it must not open again behind it.
    if (c.take) {
        offer.videoButton->invoke();
        // The reward comes after the overlay has run its time, with 0.2 s to spare. The wait is in
        // real seconds because the game clock stands at 0; declining needs no such wait.
        realSeconds(publisher().settings().overlaySeconds + 0.2f);
    } else {
        offer.declineButton->invoke();
    }
    frames(2);
    EXPECT_FALSE(offer.panel->activeSelf());
    EXPECT_FLOAT_EQ(time().timeScale(), c.scaleBefore);
    EXPECT_TRUE(spinner->unscaledTime);
    EXPECT_FALSE(alive) << "the pickup is gone after the answer";
    EXPECT_EQ(world().findObject("Floating Weapon"), nullptr);
    // Gives an offer queued by the second stroke time to show itself.
    frames(30);
    EXPECT_FALSE(offer.panel->activeSelf());
    EXPECT_TRUE(GameManager::instance->isChainsaw);

    SceneObject* sword = ninja().sword.get();
    ASSERT_NE(sword, nullptr);
    // One comparison serves both answers: the name must match when the offer was taken and differ
    // when it was declined, even though isChainsaw is true either way.
    EXPECT_EQ(sword->name == "Chainsaw I", c.take) << sword->name;
}

INSTANTIATE_TEST_SUITE_P(Answers, PickupOfferTest,
                         ::testing::Values(AnswerCase{"DeclinedWhileSlicing", 0.1f, false},
                                           AnswerCase{"TakenWhileSlicing", 0.1f, true},
                                           AnswerCase{"TakenAtFullSpeed", 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupLevelTest, TheTakenWeaponSitsInTheHandAtItsLocalPose) {
    play();
    Ref<SceneObject> oldSword = ninja().sword;
    ASSERT_TRUE(oldSword);
    pickup()->onSliced();
    ASSERT_TRUE(runUntil([] { return PowerUpOffer::instance->panel->activeSelf(); }, 3));
    PowerUpOffer::instance->videoButton->invoke();
    realSeconds(publisher().settings().overlaySeconds + 0.2f);
    SceneObject* sword = ninja().sword.get();
    ASSERT_NE(sword, nullptr);
    ASSERT_NE(ninja().swordHand, nullptr);
    EXPECT_EQ(sword->transform().parent(), &ninja().swordHand->transform());
    const glm::vec3 local = sword->transform().localPosition();
    EXPECT_NEAR(local.x, 0.01f, 1e-5f);
    EXPECT_NEAR(local.y, -0.028f, 1e-5f);
    EXPECT_NEAR(local.z, -0.008f, 1e-5f);
    const glm::quat turn = sword->transform().localRotation();
    // A quaternion and its negative are the same rotation, so w may be 1 or -1. Either value
    // leaves nothing for x, y and z in a unit quaternion.
    EXPECT_NEAR(std::abs(turn.w), 1, 1e-5f) << "no rotation";
    frames(1);
    EXPECT_FALSE(oldSword) << "the sword it replaced is gone";
}

TEST_F(PickupLevelTest, APickupWithoutARecordIsCutAndPlayGoesOnAtItsSpeed) {
    play();
    ninja().setTimeScale(AttackController::kSlowMotionScale);
    PowerUpPickup* stray = nullptr;
    {
        World::BuildScope build(world());
        stray = world().createObject("Stray Pickup")->addComponent<PowerUpPickup>();
        stray->weaponRecord = "special_nowhere";
    }
    Ref<PowerUpPickup> alive = stray;
    Log::clear();
    stray->onSliced();
    // There is no pull to wait for here: the pickup must be gone after a single frame, with no
    // offer and the slow motion untouched.
    frames(1);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(PowerUpOffer::instance->panel->activeSelf());
    EXPECT_FLOAT_EQ(time().timeScale(), AttackController::kSlowMotionScale);
    // Level, object name and record name must all be found in the same line. Other lines in the
    // log don't matter.
    bool named = false;
    for (const LogLine& line : Log::lines())
        named = named || (line.level == LogLevel::Warning &&
                          line.text.find("Stray Pickup") != std::string::npos &&
                          line.text.find("special_nowhere") != std::string::npos);
    EXPECT_TRUE(named) << "one warning names the pickup and the record";
}

}  // namespace
}  // namespace bw::test
