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
    bool nextBtnClicked = false;
    bool leaderoardShown = false;
    bool chestRoomShown = false;

    void NextScene();
    void ShowLeaderboard();
    // At every won regular level: advances the level pointer, which wraps after the last level.
    void IncrementLevelCounter();
    void SimpleGoHome();
    void GoHomeFromBossSubtractKeys();
    void RestartScene();
    void LoadIdleMeta();
    void LoadBossLevel();
    // Ends the level's tweens and puts time back to normal.
    void CleanUp();

protected:
    void awake() override;
};

}  // namespace bw
