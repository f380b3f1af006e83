/*
 * Enables the Canvas beside it in the menu state and disables it in every other, on each state
 * change.
 */
#include "game/progression/menu_only_canvas.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/canvas.h"
#include "game/core/game_manager.h"

namespace bw {

void MenuOnlyCanvas::awake() {
    listener_ = GameManager::stateChanged.add([this](GameState state) { stateChanged(state); });
}

// The listener captures this component, so it must be taken off before the component is gone.
void MenuOnlyCanvas::onRemove() {
    GameManager::stateChanged.remove(listener_);
}

void MenuOnlyCanvas::stateChanged(GameState state) {
    if (auto* canvas = object().getComponent<Canvas>())
        canvas->setEnabled(state == GameState::Menu);
}

BW_REFLECT(MenuOnlyCanvas) {}

}  // namespace bw
