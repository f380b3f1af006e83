#include "game/core/pointer_over_ui.h"

#include <algorithm>

#include "engine/platform/input.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"

namespace bw {

bool isPointerOverUi() {
    UiSystem* ui = engine().system<UiSystem>();
    if (!ui) return false;
    const auto hits = ui->raycastAll(engine().input().pointerPosition());
    return std::any_of(hits.begin(), hits.end(),
                       [](const UiHit& hit) { return hit.layer != kStartTouchPassThroughLayer; });
}

}  // namespace bw
