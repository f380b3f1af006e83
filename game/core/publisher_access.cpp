#include "game/core/publisher_access.h"

#include <memory>

#include "engine/platform/services/publisher.h"
#include "engine/scene/engine.h"

namespace bw {

Publisher* publisher() {
    return Engine::exists() ? engine().system<Publisher>() : nullptr;
}

void showInterstitialThen(const std::string& placement, std::function<void()> onContinue) {
    Publisher* sdk = publisher();
    if (!sdk) {
        onContinue();
        return;
    }
    // A real SDK may report the end more than once; play goes on only the first time.
    auto pending = std::make_shared<std::function<void()>>(std::move(onContinue));
    sdk->showInterstitial(placement, [pending] {
        if (!*pending) return;
        auto call = std::move(*pending);
        *pending = nullptr;
        call();
    });
}

}  // namespace bw
