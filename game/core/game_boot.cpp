#include "game/core/game_boot.h"

#include "engine/platform/services/publisher.h"
#include "engine/scene/type_builder.h"
#include "game/core/level_scenes.h"
#include "game/core/publisher_access.h"

namespace bw {

void GameBoot::awake() {
    Publisher* sdk = publisher();
    if (!sdk) return;
    // The game goes on without the SDK when its set-up fails.
    (void)sdk->setUp();
    sdk->showBanner();
}

void GameBoot::start() {
    loadCurrentLevel();
}

BW_REFLECT(GameBoot) {}

}  // namespace bw
