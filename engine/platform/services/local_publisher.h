#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/services/publisher.h"
#include "engine/scene/engine.h"
#include "engine/scene/json.h"

namespace bw {

class CappedLogFile;

// How the desktop stand-in for the publisher's SDK behaves (record "publisher").
struct PublisherSettings {
    bool setUpSucceeds = true;
    bool interstitialReady = true;
    bool rewardedVideoReady = true;
    float overlaySeconds = 2.0f;  // how long an advert stays up, in real time
    bool online = true;
    // The shortest real time from one interstitial to the next, and from the start to the first;
    // one asked for sooner is passed over and play goes on at once.
    float interstitialIntervalSeconds = 0;  // seconds [>= 0]
    // Placements that never show an interstitial (a retry after a death).
    std::vector<std::string> placementsWithoutInterstitial;
};

// Adverts are full-screen overlays that the UI draws while `overlay()` is set; they end after the
// set real time (a rewarded video can be skipped). Every call is kept in memory and appended as a
// JSON line to "analytics.jsonl" in the data folder (capped: older lines move to
// "analytics.jsonl.1").
class LocalPublisher : public Publisher, public EngineSystem {
public:
    static constexpr const char* kLogFile = "analytics.jsonl";

    struct Overlay {
        enum Kind { Interstitial, RewardedVideo } kind;
        std::string placement;
        float remaining;
        bool skipped = false;
    };

    explicit LocalPublisher(PublisherSettings settings = {});
    ~LocalPublisher() override;

    PublisherSettings& settings() { return settings_; }
    const Overlay* overlay() const { return overlays_.empty() ? nullptr : &overlays_.front(); }
    // The player closes the advert on screen before its end.
    void skipOverlay();
    // The latest calls and events, oldest first (the log file in the data folder keeps them all;
    // memory keeps a long session's tail only).
    const std::deque<Json>& events() const { return *events_; }
    static constexpr size_t kMaxKeptEvents = 1024;
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // How a page is opened on this platform (the window sets it); without it the address is only
    // recorded.
    void setUrlOpener(std::function<void(const std::string&)> opener) {
        urlOpener_ = std::move(opener);
    }

    [[nodiscard]] bool setUp() override;
    void showBanner() override;
    void hideBanner() override;
    bool isInterstitialReady() const override { return settings_.interstitialReady; }
    void showInterstitial(const std::string& placement, std::function<void()> onContinue) override;
    bool isRewardedVideoReady() const override { return settings_.rewardedVideoReady; }
    void showRewardedVideo(const std::string& placement,
                           std::function<void(bool)> onResult) override;
    void showNoAdReadyNotice() override;
    void showRateUsPrompt() override;
    void showPrivacySettings() override;
    bool hasConsent() const override;
    void setConsent(bool given) override;
    void missionStarted(int missionNumber, const EventParams& params) override;
    void missionCompleted(const EventParams& params) override;
    void missionFailed(const EventParams& params) override;
    void analyticsEvent(int destinations, const std::string& name,
                        const EventParams& params) override;
    Reachability reachability() const override;
    void openUrl(const std::string& url) override;

    void afterUpdates(float unscaledDelta) override;

private:
    void record(Json event);
    void show(Overlay overlay, std::function<void(bool)> done);
    bool interstitialAllowed(const std::string& placement) const;

    PublisherSettings settings_;
    std::deque<Overlay> overlays_;
    std::deque<std::function<void(bool)>> overlayDone_;
    // By pointer, so that this header needs only the declaration of Json.
    std::unique_ptr<std::deque<Json>> events_;
    std::vector<std::string> openedUrls_;
    std::function<void(const std::string&)> urlOpener_;
    // Opened with the first event, in the data folder of the engine running then.
    std::unique_ptr<CappedLogFile> analyticsLog_;
    double sinceInterstitial_ = 0;  // real seconds since the last interstitial shown, or the start
};

// Parameters as a JSON object in their order, integers as numbers.
Json eventParamsToJson(const EventParams& params);

}  // namespace bw
