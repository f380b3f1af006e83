#pragma once

#include <functional>
#include <string>

namespace bw {

class Publisher;

// The publisher SDK installed in the engine, or null (then nothing is shown or sent).
Publisher* publisher();

// Shows the interstitial advert for `placement`; `onContinue` runs once, when play may go on. It
// also comes when there is no publisher or no advert, so play never stays frozen.
void showInterstitialThen(const std::string& placement, std::function<void()> onContinue);

}  // namespace bw
