/*
 * Asks the publisher for adverts and follows what comes of it: the panel on screen, its countdown,
 * its close button and the callback that lets the game go on. Real seconds drive the countdown and
 * the interval between interstitials, while callbacks are checked after a further frame or two.
 * The last test covers requests that must show nothing.
 */
#include "game/ui/advert_panel.h"

#include <nlohmann/json.hpp>

#include "engine/platform/services/local_publisher.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/button_manager.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

class AdvertPanelTest : public UiTest {
protected:
    void SetUp() override { load(); }
    AdvertPanel& panel() { return *engine().system<AdvertPanel>(); }
    // Copes with a missing panel or a missing Countdown child, so a comparison fails plainly
    // instead of following a null pointer.
    std::string countdown() {
        SceneObject* shown = panel().panel();
        Transform* text = shown ? shown->transform().find("Countdown") : nullptr;
        return text ? text->object().getComponent<Text>()->text : "";
    }
    // What a finger at the close button's centre would press.
    SceneObject* topmostAtClose() {
        // Layout has to run first, since the button's screen bounds are read straight after. The
        // probe is their midpoint: bounds from (10, 20) to (50, 60) give (30, 40).
        engine().system<UiSystem>()->layout();
        const UiRectF close = panel().closeButton()->getComponent<UiRect>()->screenBounds();
        const auto hits = engine().system<UiSystem>()->raycastAll((close.min + close.max) * 0.5f);
        return hits.empty() ? nullptr : hits.front().object;
    }
};

TEST_F(AdvertPanelTest, ARewardedVideoCountsDownOverEveryPanelAndPaysWhenWatched) {
    std::vector<bool> results;
    // Each call adds an entry, so the comparison with a one-element list also proves that the
    // callback ran exactly once.
    publisher().showRewardedVideo("x3Cash", [&](bool watched) { results.push_back(watched); });
    frames(1);
    ASSERT_NE(panel().panel(), nullptr) << "the advert is on screen at once";
    EXPECT_EQ(countdown(), "2");
    EXPECT_EQ(topmostAtClose(), panel().closeButton()) << "nothing of the level covers it";
    // 1.1 s into a count from 2 leaves 1 showing; one more second makes 2.1 and passes the end.
    realSeconds(1.1f);
    EXPECT_EQ(countdown(), "1");
    realSeconds(1);
    EXPECT_EQ(panel().panel(), nullptr);
    frames(2);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(AdvertPanelTest, TheCloseButtonEndsTheAdvertWithTheSameCallbackAsBefore) {
    std::vector<bool> results;
    publisher().showRewardedVideo("damageUpgrade", [&](bool w) { results.push_back(w); });
    frames(1);
    ASSERT_NE(panel().closeButton(), nullptr);
    panel().closeButton()->getComponent<Button>()->invoke();
    frames(2);
    EXPECT_EQ(results, std::vector<bool>{false}) << "closed early: no reward";
    EXPECT_EQ(panel().panel(), nullptr);
    frames(2);
    EXPECT_EQ(world().findObject("Advert"), nullptr) << "the panel leaves the scene";
}

// The shipped publisher record: a pause of play between interstitials and none on a retry.
TEST_F(AdvertPanelTest, InterstitialsNeverFollowADeathAndWaitTheirInterval) {
    // Counts continuations, because the callback must run even when no advert is shown, or the
    // game would stay waiting.
    int continued = 0;
    publisher().showInterstitial("levelEnd", [&] { ++continued; });
    frames(1);
    EXPECT_EQ(panel().panel(), nullptr) << "too soon after the start";
    frames(1);
    EXPECT_EQ(continued, 1);

    // Waiting a second longer than the interval rules it out as the reason for the refusal, which
    // leaves the restart itself.
    realSeconds(publisher().settings().interstitialIntervalSeconds + 1);
    find<ButtonManager>().restartScene();
    const Json& asked = publisher().events().back();
    EXPECT_EQ(asked["placement"], "levelRestart");
    EXPECT_EQ(asked["shown"], false);
    frames(1);
    EXPECT_EQ(panel().panel(), nullptr) << "no advert on a retry, however long the wait";
}

}  // namespace
}  // namespace bw::test
