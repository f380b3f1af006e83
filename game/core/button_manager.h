#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class PanelManager;

// The end-of-level and menu buttons, and the level counter that picks the next level.
class ButtonManager : public Component {
public:
    Ref<PanelManager> panelManager;
    // Guards the continue button: only its first press acts.
    bool continuePressed = false;

    void nextScene();
    void showLeaderboard();
    // At every won regular level: advances the level pointer, which wraps after the last level.
    void incrementLevelCounter();
    void goHome();
    void goHomeFromBossSubtractKeys();
    void restartScene();
    void loadConquest();
    void loadBossLevel();
    // Ends the level's tweens and puts time back to normal.
    void cleanUp();

protected:
    void awake() override;
};

}  // namespace bw
