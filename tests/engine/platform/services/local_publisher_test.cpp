#include <sys/stat.h>

#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/base/data_folder.h"
#include "engine/platform/base/log.h"
#include "engine/platform/services/haptics.h"
#include "engine/platform/services/local_publisher.h"
#include "engine/scene/engine.h"
#include "engine/time/time.h"

namespace bw::test {
namespace {

using ::testing::ElementsAre;

// Gives each test its own engine with the publisher installed and a half-second overlay, so that a
// whole advert fits in about 30 frames.
class Publishing : public ::testing::Test {
protected:
    Publishing() : engine_(options()), publisher_(engine_.install<LocalPublisher>()) {
        publisher_.settings().overlaySeconds = 0.5f;
    }
    static EngineOptions options() {
        // This runs while engine_ is being initialised, so the log is already quiet during the
        // engine's own start-up.
        Log::setEcho(false);
        EngineOptions o;
        o.contentDir = BW_TEST_FIXTURES "/content";
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(1.0f / 60.0f);
    }

    // Must be declared before publisher_: members are initialised in declaration order, and the
    // reference comes from installing into this engine.
    Engine engine_;
    LocalPublisher& publisher_;
};

TEST_F(Publishing, InterstitialContinuesOnceAfterTheOverlayEvenWhileTheGameIsFrozen) {
    // With game time stopped, the overlay can only run down if it counts unscaled time.
    engine_.time().setTimeScale(0);
    int continued = 0;
    publisher_.showInterstitial("levelEnd", [&] { ++continued; });
    ASSERT_NE(publisher_.overlay(), nullptr);
    EXPECT_EQ(publisher_.overlay()->placement, "levelEnd");
    // 29 frames are 0.483 s, just short of the 0.5 s overlay; two more make 0.517 s. The spare
    // frame on each side absorbs rounding.
    frames(29);
    EXPECT_EQ(continued, 0);
    frames(2);
    EXPECT_EQ(continued, 1);
    // Another second of frames would expose a callback that fires again.
    frames(60);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(publisher_.overlay(), nullptr);
}

TEST_F(Publishing, RewardedVideoReportsWhetherItWasWatched) {
    std::vector<bool> results;
    publisher_.showRewardedVideo("damageUpgrade", [&](bool w) { results.push_back(w); });
    // 40 frames are 0.667 s, longer than the overlay, so this video counts as watched.
    frames(40);
    publisher_.showRewardedVideo("healthUpgrade", [&](bool w) { results.push_back(w); });
    frames(1);
    // Skipped after one frame of about 30, so the result is false; it is delivered by the next
    // frame.
    publisher_.skipOverlay();
    frames(1);
    publisher_.settings().rewardedVideoReady = false;
    // With no video ready the answer is false, yet it still waits for a frame: the count stays at
    // two until frames(1) below.
    publisher_.showRewardedVideo("x", [&](bool w) { results.push_back(w); });
    EXPECT_EQ(results.size(), 2u) << "the result always arrives later, from the frame loop";
    frames(1);
    EXPECT_THAT(results, ElementsAre(true, false, false));
}

// Whether an interstitial asked for after `seconds` of play (advert time not counted) shows.
TEST_F(Publishing, InterstitialsKeepTheirIntervalAndSkipQuietPlacements) {
    publisher_.settings().interstitialIntervalSeconds = 90;
    publisher_.settings().placementsWithoutInterstitial = {"levelRestart"};
    // The clock carries over from step to step. 10 s is too early, and 10 + 85 passes 90, so the
    // second shows. After it, 5 + 60 + 40 s is more than enough, but both restarts are quiet and
    // leave the clock running, so "bossEnd" shows with no further wait. 89 s plus the half second
    // left after that advert is still short, and 2 s more is enough.
    const struct {
        float playFirst;  // seconds
        const char* placement;
        bool shown;
    } steps[] = {{10, "levelEnd", false},     {85, "levelEnd", true},      {5, "levelEnd", false},
                 {60, "levelRestart", false}, {40, "levelRestart", false}, {0, "bossEnd", true},
                 {89, "levelEnd", false},     {2, "levelEnd", true}};
    for (const auto& step : steps) {
        frames(int(step.playFirst * 60));
        int continued = 0;
        publisher_.showInterstitial(step.placement, [&] { ++continued; });
        // An overlay exists even when no advert is due; its remaining time is then zero, which is
        // how the next check tells the two cases apart.
        ASSERT_NE(publisher_.overlay(), nullptr);
        EXPECT_EQ(publisher_.overlay()->remaining > 0, step.shown)
            << step.placement << " after " << step.playFirst << " s";
        // Refused requests are logged as well, with their outcome.
        EXPECT_EQ(publisher_.events().back()["shown"], step.shown);
        frames(60);  // the advert, if any, runs out
        EXPECT_EQ(continued, 1) << "play goes on either way";
    }
}

TEST_F(Publishing, EventsAreAppendedAsJsonLinesWithTheirOrderAndTypes) {
    publisher_.missionStarted(12, {{"missionType", "regular"}, {"online", 1}});
    publisher_.analyticsEvent(
        4, "miniLevelStarted",
        {{"missionID", 12}, {"miniMissionID", 2}, {"miniMissionName", "12.2 group"}});
    // The file is read while the publisher is still alive, so each line must have reached it
    // without waiting for a close.
    std::ifstream log(engine_.data().path(LocalPublisher::kLogFile));
    std::vector<Json> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(Json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "missionStarted");
    EXPECT_EQ(lines[0]["mission"], 12);
    EXPECT_EQ(lines[1]["event"], "miniLevelStarted");
    EXPECT_EQ(lines[1]["destinations"], 4);
    const Json& params = lines[1]["params"];
    std::vector<std::string> keys;
    for (const auto& [k, v] : params.items()) keys.push_back(k);
    // Order matters here: sorting by key would put "miniMissionID" before "missionID", so this
    // fails if the parameters lose the order they were given in.
    EXPECT_THAT(keys, ElementsAre("missionID", "miniMissionID", "miniMissionName"));
    EXPECT_TRUE(params["missionID"].is_number_integer());
    EXPECT_TRUE(params["miniMissionName"].is_string());
}

TEST_F(Publishing, MemoryKeepsALongSessionsLatestEventsAndTheFileKeepsThemAll) {
    // Ten events over the limit push out numbers 0 to 9, which makes 10 the oldest one left in
    // memory.
    const int total = int(LocalPublisher::kMaxKeptEvents) + 10;
    for (int i = 0; i < total; ++i) publisher_.analyticsEvent(1, "tick", {{"n", i}});
    ASSERT_EQ(publisher_.events().size(), LocalPublisher::kMaxKeptEvents);
    EXPECT_EQ(publisher_.events().front()["params"]["n"], 10);
    EXPECT_EQ(publisher_.events().back()["params"]["n"], total - 1);
    std::ifstream log(engine_.data().path(LocalPublisher::kLogFile));
    int lines = 0;
    for (std::string line; std::getline(log, line);) ++lines;
    EXPECT_EQ(lines, total);
}

TEST_F(Publishing, AnalyticsLogRefusesALinkOrAFifoInItsPlaceAndSaysSoOnce) {
    const std::filesystem::path log = engine_.data().path(LocalPublisher::kLogFile);
    // The link's target. Its text is compared at the end, so a write that followed the link would
    // show up.
    const std::filesystem::path outside = engine_.data().root() / "elsewhere.txt";
    { std::ofstream(outside) << "not the game's\n"; }
    const std::function<void()> makers[] = {
        [&] { std::filesystem::create_symlink(outside, log); },
        // Nothing reads it: an open that waited for a reader would hang the test.
        [&] { ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0); },
    };
    for (const auto& make : makers) {
        // Clears the way for the next maker. For a symbolic link this removes the link itself, not
        // the file it points to.
        std::filesystem::remove(log);
        make();
        Log::clear();
        // A new publisher for each case, so that nothing the previous one remembered about its
        // refusal can suppress the message.
        LocalPublisher fresh;
        for (int i = 0; i < 5; ++i) fresh.analyticsEvent(4, "tick", {{"n", i}});
        EXPECT_EQ(fresh.events().size(), 5u) << "the events themselves are kept";
        int lines = 0;
        // Only messages naming the log's path are counted; five failed writes must produce one.
        for (const auto& line : Log::lines())
            lines += line.text.find(log.string()) != std::string::npos;
        EXPECT_EQ(lines, 1);
    }
    std::ifstream kept(outside);
    std::string text((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(text, "not the game's\n");
}

TEST_F(Publishing, ConsentReachabilityAndPages) {
    EXPECT_FALSE(publisher_.hasConsent());
    publisher_.setConsent(true);
    EXPECT_TRUE(publisher_.hasConsent());
    EXPECT_EQ(publisher_.reachability(), Reachability::ViaLocalArea);
    publisher_.settings().online = false;
    EXPECT_EQ(publisher_.reachability(), Reachability::NotReachable);
    std::string opened;
    // The opener captures the address, so the test can check it without a browser.
    publisher_.setUrlOpener([&](const std::string& url) { opened = url; });
    publisher_.openUrl("https://example.org/privacy");
    EXPECT_EQ(opened, "https://example.org/privacy");
}

TEST(Haptics, RecordsEveryKind) {
    RecordingHaptics h;
    for (HapticKind k : {HapticKind::Selection, HapticKind::Success, HapticKind::Failure,
                         HapticKind::Soft, HapticKind::Medium, HapticKind::Heavy})
        h.pulse(k);
    EXPECT_THAT(h.pulses(),
                ElementsAre(HapticKind::Selection, HapticKind::Success, HapticKind::Failure,
                            HapticKind::Soft, HapticKind::Medium, HapticKind::Heavy));
    EXPECT_STREQ(hapticName(HapticKind::Heavy), "heavy");
}

}  // namespace
}  // namespace bw::test
