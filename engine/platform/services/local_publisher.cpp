/*
 * Plays the part of a publisher SDK on the local machine: calls are recorded as JSON events, and
 * adverts become timed overlays in a queue. The show calls only append to that queue;
 * afterUpdates() counts down the front overlay and runs its callback when it ends, so callbacks
 * come from the frame loop. The settings decide what is ready, allowed or online. The log file and
 * the stored consent need a running Engine, while the events in memory do not.
 */
#include "engine/platform/services/local_publisher.h"

#include <nlohmann/json.hpp>

#include "engine/platform/base/capped_log_file.h"
#include "engine/platform/base/data_folder.h"
#include "engine/platform/base/preference_store.h"
#include "engine/scene/type_builder.h"

namespace bw {

namespace {

// The consent answer is the SDK's own state, kept apart from the game's keys.
constexpr const char* kConsentKey = "publisher.consent";

}  // namespace

Json eventParamsToJson(const EventParams& params) {
    // Starts as an object so that empty parameters are written as {} and not as null.
    Json out = Json::object();
    // Each value keeps the JSON type of the alternative it holds. The init-capture gives the
    // lambda an ordinary reference, since not every compiler can capture a structured binding
    // directly.
    for (const auto& [name, value] : params)
        std::visit([&out, &name = name](const auto& v) { out[name] = v; }, value);
    return out;
}

LocalPublisher::LocalPublisher(PublisherSettings settings)
    : settings_(settings), events_(std::make_unique<std::deque<Json>>()) {}

LocalPublisher::~LocalPublisher() = default;

void LocalPublisher::record(Json event) {
    // The log is opened by the first event recorded while an Engine exists; events from before
    // that are kept in memory only.
    if (!analyticsLog_ && Engine::exists())
        analyticsLog_ = std::make_unique<CappedLogFile>(engine().data(), kLogFile);
    // A failure is logged by the file, once.
    if (analyticsLog_) (void)analyticsLog_->append(event.dump());
    if (events_->size() >= kMaxKeptEvents) events_->pop_front();
    // The move comes last because dump() above still needs the event.
    events_->push_back(std::move(event));
}

bool LocalPublisher::setUp() {
    record({{"call", "setUp"}, {"ok", settings_.setUpSucceeds}});
    return settings_.setUpSucceeds;
}

void LocalPublisher::showBanner() {
    record({{"call", "showBanner"}});
}
void LocalPublisher::hideBanner() {
    record({{"call", "hideBanner"}});
}

void LocalPublisher::show(Overlay overlay, std::function<void(bool)> done) {
    // The two queues run in parallel: an overlay and its callback share an index, so they must be
    // pushed and popped together.
    overlays_.push_back(std::move(overlay));
    overlayDone_.push_back(std::move(done));
}

bool LocalPublisher::interstitialAllowed(const std::string& placement) const {
    for (const std::string& quiet : settings_.placementsWithoutInterstitial)
        if (quiet == placement) return false;
    // The time counts only while no overlay is queued, see afterUpdates().
    return sinceInterstitial_ >= settings_.interstitialIntervalSeconds;
}

void LocalPublisher::showInterstitial(const std::string& placement,
                                      std::function<void()> onContinue) {
    const bool shown = settings_.interstitialReady && interstitialAllowed(placement);
    record({{"call", "showInterstitial"},
            {"placement", placement},
            {"ready", settings_.interstitialReady},
            {"shown", shown}});
    // Only an advert that was shown restarts the interval; a refused request does not push the
    // next one back.
    if (shown) sinceInterstitial_ = 0;
    // Play continues whether the advert was watched or skipped, so the result is dropped.
    auto done = [onContinue = std::move(onContinue)](bool) {
        if (onContinue) onContinue();
    };
    // Without an advert play goes on, still from the frame loop rather than inside the caller.
    show({Overlay::Interstitial, placement, shown ? settings_.overlaySeconds : 0}, std::move(done));
}

void LocalPublisher::showRewardedVideo(const std::string& placement,
                                       std::function<void(bool)> onResult) {
    record({{"call", "showRewardedVideo"},
            {"placement", placement},
            {"ready", settings_.rewardedVideoReady}});
    if (!settings_.rewardedVideoReady) {
        // Queued with no time left and already skipped, so the next afterUpdates() ends it and
        // reports false: no reward without a video.
        show({Overlay::RewardedVideo, placement, 0, true}, std::move(onResult));
        return;
    }
    show({Overlay::RewardedVideo, placement, settings_.overlaySeconds}, std::move(onResult));
}

void LocalPublisher::skipOverlay() {
    // Affects only the overlay at the front, which ends at the next afterUpdates() with watched
    // false.
    if (!overlays_.empty()) overlays_.front().skipped = true;
}

void LocalPublisher::afterUpdates(float unscaledDelta) {
    if (overlays_.empty()) {
        // Time spent in overlays does not count towards the interstitial interval.
        sinceInterstitial_ += unscaledDelta;
        return;
    }
    Overlay& current = overlays_.front();
    // At 0.5 seconds a frame, an overlay of 3 seconds ends on the sixth call. At most one overlay
    // ends per call, and the next starts its countdown a call later.
    current.remaining -= unscaledDelta;
    if (current.remaining > 0 && !current.skipped) return;
    const bool watched = !current.skipped;
    record({{"call", "overlayEnded"}, {"placement", current.placement}, {"watched", watched}});
    // The callback is moved out and both queues are popped before it runs, because it may queue
    // another overlay. `current` dangles after the pop, so everything needed from it is read
    // above.
    auto done = std::move(overlayDone_.front());
    overlays_.pop_front();
    overlayDone_.pop_front();
    if (done) done(watched);
}

void LocalPublisher::showNoAdReadyNotice() {
    record({{"call", "showNoAdReadyNotice"}});
}
void LocalPublisher::showRateUsPrompt() {
    record({{"call", "showRateUsPrompt"}});
}
void LocalPublisher::showPrivacySettings() {
    record({{"call", "showPrivacySettings"}});
}

bool LocalPublisher::hasConsent() const {
    // No Engine, no stored answer and a stored 0 all count as no consent.
    return Engine::exists() && engine().prefs().getInt(kConsentKey, 0) == 1;
}

void LocalPublisher::setConsent(bool given) {
    record({{"call", "setConsent"}, {"given", given}});
    // This changes the store in memory; it reaches the file with the next preference commit.
    // Without an Engine the answer is only recorded.
    if (Engine::exists()) engine().prefs().setInt(kConsentKey, given ? 1 : 0);
}

void LocalPublisher::missionStarted(int missionNumber, const EventParams& params) {
    record({{"call", "progression"},
            {"event", "missionStarted"},
            {"mission", missionNumber},
            {"params", eventParamsToJson(params)}});
}

void LocalPublisher::missionCompleted(const EventParams& params) {
    record({{"call", "progression"},
            {"event", "missionCompleted"},
            {"params", eventParamsToJson(params)}});
}

void LocalPublisher::missionFailed(const EventParams& params) {
    record({{"call", "progression"},
            {"event", "missionFailed"},
            {"params", eventParamsToJson(params)}});
}

void LocalPublisher::analyticsEvent(int destinations, const std::string& name,
                                    const EventParams& params) {
    record({{"call", "analytics"},
            {"destinations", destinations},
            {"event", name},
            {"params", eventParamsToJson(params)}});
}

Reachability LocalPublisher::reachability() const {
    return settings_.online ? Reachability::ViaLocalArea : Reachability::NotReachable;
}

void LocalPublisher::openUrl(const std::string& url) {
    record({{"call", "openUrl"}, {"url", url}});
    openedUrls_.push_back(url);
    // The opener is optional: without one the address is only recorded and listed.
    if (urlOpener_) urlOpener_(url);
}

BW_REFLECT(PublisherSettings) {
    BW_FIELD(setUpSucceeds);
    BW_FIELD(interstitialReady);
    BW_FIELD(rewardedVideoReady);
    BW_FIELD(overlaySeconds);
    BW_FIELD(online);
    BW_FIELD(interstitialIntervalSeconds);
    BW_FIELD(placementsWithoutInterstitial);
}

}  // namespace bw
