#include "anim_fixture.h"

namespace bw::test {
namespace {

// "pulse" (0.4 s, plays once): the animator's own object scales by 1 -> 2 -> 1 of its own scale,
// "Badge" shows at 0.2 s, and the badge's tint and fill rise over the whole clip.
class PropertyTrackTest : public AnimTest {
protected:
    PropertyTrackTest() {
        rig("", {"test/pulse", "test/beat"});
        badge_ = world().createObject("Badge", &arm_->transform());
        badgeProbe_ = badge_->addComponent<PoseProbe>();
        badge_->setActive(false);
    }
    SceneObject* badge_;
    PoseProbe* badgeProbe_;
};

TEST_F(PropertyTrackTest, NothingMovesUntilAClipIsPlayed) {
    run(1);
    EXPECT_EQ(animator_->stateName(), "");
    EXPECT_EQ(animator_->object().transform().localScale(), glm::vec3(1));
    EXPECT_FALSE(badge_->activeSelf());
}

TEST_F(PropertyTrackTest, TracksDriveScaleActivationAndComponentFields) {
    SceneObject& self = animator_->object();
    self.transform().setLocalScale(glm::vec3(3));
    animator_->play("pulse");
    frames(6);                                                  // 0.1 s
    EXPECT_NEAR(self.transform().localScale().x, 4.5f, 1e-3f);  // 1.5 times its own scale
    EXPECT_FALSE(badge_->activeSelf());
    EXPECT_NEAR(badgeProbe_->fill, 0.25f, 1e-3f);
    EXPECT_NEAR(badgeProbe_->tint.r, 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(badgeProbe_->tint.a, 1);
    frames(6);  // 0.2 s
    EXPECT_TRUE(badge_->activeSelf());
    EXPECT_NEAR(self.transform().localScale().x, 6, 1e-3f);
    run(1);  // held at the end
    EXPECT_NEAR(self.transform().localScale().x, 3, 1e-3f);
    EXPECT_FLOAT_EQ(badgeProbe_->fill, 1);
    EXPECT_EQ(badgeProbe_->tint, glm::vec4(1));
}

TEST_F(PropertyTrackTest, AClipLeavesAloneWhatItDoesNotAnimate) {
    animator_->play("beat");  // moves the arm only
    frames(30);
    EXPECT_NEAR(arm_->transform().localPosition().x, 0.5f, 1e-3f);
    animator_->object().transform().setLocalScale(glm::vec3(7));
    badgeProbe_->fill = 0.6f;
    frames(2);
    EXPECT_EQ(animator_->object().transform().localScale(), glm::vec3(7));
    EXPECT_FLOAT_EQ(badgeProbe_->fill, 0.6f);
}

TEST_F(PropertyTrackTest, ReplayingRestartsThePulse) {
    animator_->play("pulse");
    run(1);
    animator_->play("pulse");
    frames(12);
    EXPECT_NEAR(animator_->object().transform().localScale().x, 2, 1e-3f);
}

TEST_F(AnimTest, ATrackWithNoTargetIsLoggedAndTheOthersStillPlay) {
    SceneObject* o = world().createObject("Bare");  // no "Badge" below it
    auto animator = std::make_unique<Animator>();
    animator->clips = {"test/pulse"};
    auto* a = static_cast<Animator*>(o->addComponent(std::move(animator)));
    a->play("pulse");
    frames(6);
    EXPECT_TRUE(Log::contains("nothing at \"Badge\""));
    EXPECT_NEAR(o->transform().localScale().x, 1.5f, 1e-3f);
}

}  // namespace
}  // namespace bw::test
