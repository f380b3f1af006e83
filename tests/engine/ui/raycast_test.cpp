/*
 * Checks which graphics a pointer position hits and in what order. The fixture builds two
 * overlapping canvases, and at() turns the result of raycastAll() into "name@layer" strings,
 * listed front to back. Tests then change sort order, enabled and active flags, groups, masks or
 * transforms and ask again, with no layout() call of their own in between.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "ui_fixture.h"

namespace bw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> names(const std::vector<UiHit>& hits) {
    std::vector<std::string> out;
    for (const UiHit& h : hits) out.push_back(h.object->name + "@" + std::to_string(h.layer));
    return out;
}

// A lower canvas with a full-screen backdrop and a panel, and an upper canvas with a banner, all
// overlapping at the screen centre.
class PointerRaycast : public UiTest {
protected:
    // The upper canvas is created first, so its place in front must come from its sort order and
    // not from creation order. Icon gets no layer, which shows that a child does not inherit the 5
    // of its panel.
    PointerRaycast() {
        upper_ = screenCanvas("Upper", 5);
        lower_ = screenCanvas("Lower", 0);
        SceneObject& lower = lower_->object();
        backdrop_ = image(lower, "Backdrop", {0, 0}, {0, 0}, {0, 0});
        backdrop_->object().getComponent<UiRect>()->stretch();
        backdrop_->object().setLayer(2);
        panel_ = image(lower, "Panel", {0.5f, 0.5f}, {0, 0}, {600, 600});
        panel_->object().setLayer(5);
        icon_ = image(panel_->object(), "Icon", {0.5f, 0.5f}, {0, 0}, {100, 100});
        banner_ = image(upper_->object(), "Banner", {0.5f, 0.5f}, {0, 0}, {1080, 200});
        banner_->object().setLayer(5);
    }
    std::vector<std::string> at(glm::vec2 p) { return names(ui().raycastAll(p)); }

    Canvas *upper_, *lower_;
    Image *backdrop_, *panel_, *icon_, *banner_;
};

TEST_F(PointerRaycast, ReturnsEveryTargetFrontToBackWithItsLayer) {
    // Within a canvas a child is in front of its parent and a later sibling in front of an earlier
    // one. At y = 1200 only the panel (660..1260) and the backdrop remain, as the banner ends at
    // 1060.
    EXPECT_THAT(at({540, 960}), ElementsAre("Banner@5", "Icon@0", "Panel@5", "Backdrop@2"));
    EXPECT_THAT(at({540, 1200}), ElementsAre("Panel@5", "Backdrop@2"));
    EXPECT_THAT(at({10, 10}), ElementsAre("Backdrop@2"));
    const std::vector<UiHit> hits = ui().raycastAll({540, 960});
    EXPECT_EQ(hits.front().graphic, banner_);

    upper_->sortOrder = -1;
    EXPECT_THAT(at({540, 960}), ElementsAre("Icon@0", "Panel@5", "Backdrop@2", "Banner@5"))
        << "sort order decides which canvas is in front";
}

TEST_F(PointerRaycast, SkipsDisabledCanvasesInactiveObjectsAndNonTargets) {
    upper_->setEnabled(false);
    EXPECT_THAT(at({540, 960}), ElementsAre("Icon@0", "Panel@5", "Backdrop@2"));
    panel_->object().setActive(false);
    EXPECT_THAT(at({540, 960}), ElementsAre("Backdrop@2"))
        << "an inactive object hides its children";
    backdrop_->raycastTarget = false;
    EXPECT_THAT(at({540, 960}), IsEmpty());
    lower_->setEnabled(false);
    // The target flag is restored so that the empty result below can come only from the disabled
    // canvas.
    backdrop_->raycastTarget = true;
    EXPECT_THAT(at({540, 960}), IsEmpty());
    upper_->setEnabled(true);
    EXPECT_THAT(at({540, 960}), ElementsAre("Banner@5"));
}

TEST_F(PointerRaycast, CanvasGroupsAndMasksLimitHits) {
    auto* group = panel_->object().addComponent<CanvasGroup>();
    group->alpha = 0;
    EXPECT_THAT(at({540, 960}), ElementsAre("Banner@5", "Icon@0", "Panel@5", "Backdrop@2"))
        << "an invisible group still blocks";
    group->blocksRaycasts = false;
    EXPECT_THAT(at({540, 960}), ElementsAre("Banner@5", "Backdrop@2"));
    group->blocksRaycasts = true;

    icon_->object().getComponent<UiRect>()->sizeDelta = {1000, 100};  // wider than the panel
    // The icon now spans x 40..1040 while the panel ends at 840, so at x = 1000 the child is hit
    // without its parent.
    EXPECT_THAT(at({1000, 960}), ElementsAre("Banner@5", "Icon@0", "Backdrop@2"));
    panel_->object().addComponent<RectMask>();
    EXPECT_THAT(at({1000, 960}), ElementsAre("Banner@5", "Backdrop@2"))
        << "masked outside the panel";
}

TEST_F(PointerRaycast, FollowsTurnedAndScaledRects) {
    upper_->setEnabled(false);
    Transform& icon = icon_->object().transform();
    icon.setLocalScale({3, 1, 1});
    // Scaled by 3, the icon reaches 150 from the centre, to x = 690; unscaled it ends at 590.
    EXPECT_THAT(at({670, 960}), ElementsAre("Icon@0", "Panel@5", "Backdrop@2"));
    icon.setLocalScale({1, 1, 1});
    EXPECT_THAT(at({670, 960}), ElementsAre("Panel@5", "Backdrop@2"));

    // A 45-degree turn reaches out along the diagonals, and pulls in along the axes.
    icon.setLocalEulerAngles({0, 0, 45});
    // The turned square has a corner 70.7 straight above its centre, so 65 is inside.
    EXPECT_THAT(at({540, 960 + 65}), ElementsAre("Icon@0", "Panel@5", "Backdrop@2"));
    // This point is 63.6 from the centre, but the turned side facing it is only 50 away. Without
    // the turn it would be inside.
    EXPECT_THAT(at({540 + 45, 960 + 45}), ElementsAre("Panel@5", "Backdrop@2"));
}

}  // namespace
}  // namespace bw::test
