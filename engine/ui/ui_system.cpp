/*
 * Runs the UI step of a frame: pointer input first, then the widgets' visible state, then the
 * rebuild that fills the draw list. Raycasts and layout requests go through the same rebuild with
 * a null list, which refreshes rects and targets and leaves the drawn triangles alone.
 */
#include "engine/ui/ui_system.h"

#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/selectable.h"

namespace bw {

void UiSystem::rebuild(UiDrawList* drawList) {
    Engine& e = engine();
    tree_.rebuild(e.world(), e.screen(), e.time().unscaledTime(), drawList);
}

void UiSystem::layout() {
    rebuild(nullptr);
}

std::vector<UiHit> UiSystem::raycastAll(glm::vec2 screenPoint) {
    layout();
    return tree_.raycastAll(screenPoint);
}

void UiSystem::collect(UiDrawList& out) {
    const glm::vec2 size = out.screenSize;
    out = drawList_;
    // The copy overwrites the caller's screen size, so it is put back.
    out.screenSize = size;
}

void UiSystem::afterUpdates(float /*unscaledDelta*/) {
    pointer_.update(engine().input(), *this);
    for (UiSelectable* s : engine().world().findComponents<UiSelectable>())
        if (s->enabled()) s->showState();
    rebuild(&drawList_);
}

}  // namespace bw
