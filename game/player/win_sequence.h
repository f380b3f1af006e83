#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "game/core/game_state.h"

namespace bw {

// On the hoverboard: in levels that open with a start cutscene but have no end cutscene, the
// ninja boards it and flies off when the level is won.
class WinSequence : public Component {
public:
    static inline Ref<WinSequence> instance;

    bool isActive = true;

    // Keeps the board only for a level with a start cutscene and no end cutscene.
    void setUpHoverboard();
    void stateChanged(GameState state);

protected:
    void awake() override;
    void onRemove() override;

private:
    void boardNinja();
    void flyOff();
    void turnBack();

    Event<GameState>::Token listener_ = 0;
};

}  // namespace bw
