#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "game/core/game_state.h"

namespace bw {

// Hides the canvas on its object once the level leaves the menu (the upgrade and armoury screens
// belong to the time before the first touch).
class MenuOnlyCanvas : public Component {
protected:
    void awake() override;
    void onRemove() override;

private:
    void stateChanged(GameState state);

    Event<GameState>::Token listener_ = 0;
};

}  // namespace bw
