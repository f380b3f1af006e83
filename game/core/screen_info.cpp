/*
 * Keeps one live ScreenInfo as the shared instance, a later one removing itself, and reads density
 * and width only on waking; a change of main camera needs another updateCamera call.
 */
#include "game/core/screen_info.h"

#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace bw {

void ScreenInfo::awake() {
    if (instance && instance.get() != this) {
        object().world().remove(this);
        return;
    }
    instance = this;
    updateCamera();
    dpi = engine().screen().dpi();
    screenWidth = float(engine().screen().width);
}

void ScreenInfo::updateCamera() {
    mainCamera = Camera::main();
}

BW_REFLECT(ScreenInfo) {
    BW_FIELD(mainCamera);
    BW_OPERATION(updateCamera);
}

}  // namespace bw
