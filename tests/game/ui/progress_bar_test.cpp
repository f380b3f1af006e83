#include "game/ui/progress_bar.h"

#include <algorithm>

#include "engine/ui/ui_rect.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

class ProgressBarTest : public UiTest {
protected:
    void SetUp() override { load(); }
    ProgressBar& bar() { return *ProgressBar::instance; }
    float fill() { return bar().fillImage->fillAmount; }
    std::vector<float> markPositions() {
        std::vector<float> out;
        for (Transform* child : bar().transform().child(0)->children())
            if (child->object().name == "Checkpoint")
                out.push_back(child->object().getComponent<UiRect>()->anchorMin.x);
        return out;
    }
};

TEST_F(ProgressBarTest, OneCheckpointPerGroupButTheLast) {
    struct Case {
        int groups;
        std::vector<float> marks;
    };
    // Ten groups: the ninth single-precision sum lies above 0.9, so the mark there is left out.
    const std::vector<Case> cases{{1, {}},
                                  {2, {0.5f}},
                                  {3, {1 / 3.0f, 2 / 3.0f}},
                                  {5, {0.2f, 0.4f, 0.6f, 0.8f}},
                                  {10, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f}}};
    for (const Case& c : cases) {
        load();
        bar().placeCheckpoints(c.groups);
        const std::vector<float> marks = markPositions();
        ASSERT_EQ(marks.size(), c.marks.size()) << c.groups << " groups";
        for (size_t i = 0; i < marks.size(); ++i)
            EXPECT_NEAR(marks[i], c.marks[i], 1e-5f) << c.groups << " groups, mark " << i;
    }
}

TEST_F(ProgressBarTest, FillOverARouteOfThreeGroupsNeverGoesBackAndIsPaced) {
    bar().placeCheckpoints(3);
    frames(10);  // past the first change's wait
    bar().setProgress(0.4f);
    EXPECT_FLOAT_EQ(fill(), 0.4f);
    bar().setProgress(0.5f);  // within 0.05 s
    EXPECT_FLOAT_EQ(fill(), 0.4f);
    frames(4);
    bar().setProgress(0.3f);  // backwards
    EXPECT_FLOAT_EQ(fill(), 0.4f);
    // Walking the route: the bar passes the group checkpoints and ends on the finish mark.
    for (float progress : {1 / 3.0f + 0.1f, 2 / 3.0f, 0.9f}) {
        bar().setProgress(progress);
        EXPECT_FLOAT_EQ(fill(), progress);
        EXPECT_NE(bar().finishMark->colour, bar().fillImage->colour)
            << "not finished at " << progress;
        frames(4);
    }
    bar().setProgress(1);
    EXPECT_FLOAT_EQ(fill(), 1);
    EXPECT_EQ(bar().finishMark->colour, bar().fillImage->colour)
        << "the finish mark takes the fill's colour";
}

// Passing a NON_STOP last group wins while the walk still fills the bar every frame: the win's
// full bar comes within the pacing wait and must stand all the same.
TEST_F(ProgressBarTest, TheWinsFullBarIsNeverHeldBackByThePacing) {
    frames(10);
    bar().setProgress(0.97f);
    bar().setProgress(1);
    EXPECT_FLOAT_EQ(fill(), 1);
    EXPECT_EQ(bar().finishMark->colour, bar().fillImage->colour);
}

TEST_F(ProgressBarTest, GameTimeSlowMotionStretchesThePacing) {
    frames(10);
    bar().setProgress(0.2f);
    engine().time().setTimeScale(0.1f);
    frames(4);  // 4 frames of real time are only 0.0067 s of game time
    bar().setProgress(0.3f);
    EXPECT_FLOAT_EQ(fill(), 0.2f);
    frames(30);
    bar().setProgress(0.3f);
    EXPECT_FLOAT_EQ(fill(), 0.3f);
}

TEST_F(ProgressBarTest, BossLevelsShowBossAndTheBossHeadAsFinish) {
    EXPECT_EQ(bar().levelText->text, "1");
    EXPECT_FALSE(bar().bossLogo->object().activeSelf());

    load("uiBOSS");
    EXPECT_EQ(bar().levelText->text, "BOSS");
    EXPECT_TRUE(bar().bossLogo->object().activeSelf());
    EXPECT_EQ(bar().finishMark.get(), bar().bossLogo.get());
    EXPECT_FALSE(world()
                     .findPath("Level/UI/InGame/Content/Progress/Bar/Finish Frame/Finish Holder")
                     ->activeSelf());
}

}  // namespace
}  // namespace bw::test
