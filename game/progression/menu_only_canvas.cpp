/*
 * At each change of game state, enables the canvas on its own object for Menu and disables it for
 * other states, so it comes back if the menu does.
 */
#include "game/progression/menu_only_canvas.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/canvas.h"
#include "game/core/game_manager.h"

namespace bw {

void MenuOnlyCanvas::awake() {
    listener_ =
        GameManager::OnGameStateChanged.add([this](GameState state) { StateChanged(state); });
}

void MenuOnlyCanvas::onRemove() {
    GameManager::OnGameStateChanged.remove(listener_);
}

void MenuOnlyCanvas::StateChanged(GameState state) {
    if (auto* canvas = object().getComponent<Canvas>())
        canvas->setEnabled(state == GameState::Menu);
}

BW_REFLECT(MenuOnlyCanvas) {}

}  // namespace bw
