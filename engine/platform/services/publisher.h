#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace bw {

// Parameters of a progress or analytics event, in the order the game lists them; integers stay
// integers.
using EventValue = std::variant<int, std::string>;
using EventParams = std::vector<std::pair<std::string, EventValue>>;

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

// The publisher's SDK: adverts, prompts, consent and the game's progress events. A phone build
// puts the real SDK behind this interface; the desktop build uses LocalPublisher.
class Publisher {
public:
    virtual ~Publisher() = default;

    // May fail; callers go on without it.
    [[nodiscard]] virtual bool setUp() = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;

    virtual bool isInterstitialReady() const = 0;
    // `onContinue` runs once, when play may go on (at once when no advert is ready).
    virtual void showInterstitial(const std::string& placement,
                                  std::function<void()> onContinue) = 0;
    virtual bool isRewardedVideoReady() const = 0;
    // `onResult(true)` when the video was watched to the end.
    virtual void showRewardedVideo(const std::string& placement,
                                   std::function<void(bool watched)> onResult) = 0;
    // The notice that no advert is ready (the one failure the player is told of).
    virtual void showNoAdReadyNotice() = 0;

    virtual void showRateUsPrompt() = 0;
    virtual void showPrivacySettings() = 0;
    virtual bool hasConsent() const = 0;
    virtual void setConsent(bool given) = 0;

    virtual void missionStarted(int missionNumber, const EventParams& params) = 0;
    virtual void missionCompleted(const EventParams& params) = 0;
    virtual void missionFailed(const EventParams& params) = 0;
    virtual void analyticsEvent(int destinations, const std::string& name,
                                const EventParams& params) = 0;

    virtual Reachability reachability() const = 0;
    virtual void openUrl(const std::string& url) = 0;
};

}  // namespace bw
