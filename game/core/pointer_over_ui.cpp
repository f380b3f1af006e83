/*
 * Looks through all the hits at the point, not just the first, so a pass-through element does not
 * hide a blocking one; without a UiSystem the answer is false.
 */
#include "game/core/pointer_over_ui.h"

#include <algorithm>

#include "engine/platform/input.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"
#include "game/core/layers.h"

namespace bw {

bool isUiAt(glm::vec2 screenPoint) {
    UiSystem* ui = engine().system<UiSystem>();
    if (!ui) return false;
    const auto hits = ui->raycastAll(screenPoint);
    return std::any_of(hits.begin(), hits.end(), [](const UiHit& hit) {
        return hit.layer != layers::kStartTouchPassThrough;
    });
}

bool isPointerOverUi() {
    return isUiAt(engine().input().pointerPosition());
}

}  // namespace bw
