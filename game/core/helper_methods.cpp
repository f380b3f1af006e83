/*
 * Keeps one shared instance that caches the main camera and the screen's size and DPI, next to
 * static helpers that ask the engine directly. The screen values are taken once in awake, while
 * UpdateCamera can be called again to refresh the camera.
 */
#include "game/core/helper_methods.h"

#include <algorithm>

#include "engine/platform/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/real_time_wait.h"
#include "engine/ui/ui_system.h"

namespace bw {

namespace {

// The in-game panel puts the elements that must not block the start touch on this layer.
constexpr int kLayerIgnoredByPointerTest = 2;

}  // namespace

void HelperMethods::awake() {
    // A second copy removes just this component, not its object, and leaves before caching
    // anything.
    if (Instance && Instance.get() != this) {
        object().world().remove(this);
        return;
    }
    Instance = this;
    UpdateCamera();
    DPI = engine().screen().dpi();
    ScreenWidth = float(engine().screen().width);
    ScreenHeight = float(engine().screen().height);
}

void HelperMethods::UpdateCamera() {
    myCamera = Camera::main();
}

Sequence HelperMethods::IndependedTimeScaleWait(float time) {
    return timeScaleIndependentWait(engine().time(), time);
}

// False without a UiSystem. One hit on another layer is enough for true, even when the hits
// include layer 2.
bool HelperMethods::IsPointerOverUI() {
    UiSystem* ui = engine().system<UiSystem>();
    if (!ui) return false;
    const auto hits = ui->raycastAll(engine().input().pointerPosition());
    return std::any_of(hits.begin(), hits.end(),
                       [](const UiHit& hit) { return hit.layer != kLayerIgnoredByPointerTest; });
}

BW_REFLECT(HelperMethods) {
    type.field("myCamera", &HelperMethods::myCamera)
        .operation("UpdateCamera", &HelperMethods::UpdateCamera);
}

}  // namespace bw
