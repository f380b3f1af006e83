#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"
#include "game/core/game_state.h"

namespace bw {

class AttackController;
class AudioSword;
class CameraController;
class DragDetector;
class DrawLine;
class InitialUnlockClickerMainTut;
class PanelManager;
class PlayerAnim;
class PlayerNavMesh;

// One per level scene: the level's state, the start touch, the wait before the win screen and
// the defeat. Every accepted change of state is broadcast through OnGameStateChanged.
class GameManager : public Component {
public:
    static inline Ref<GameManager> Instance;
    static inline Event<GameState> OnGameStateChanged;

    GameState State = GameState::Menu;
    // Coin gains are multiplied by this: 2 in boss scenes, or the boss's own multiplier.
    float extraCashMult = 1;
    bool cannotStart = true;
    bool isBoss = false;
    bool isChainsaw = false;
    bool isTripleSlice = false;
    // Set while the level's boss showcase runs.
    bool blockStart = false;
    bool onBossMainLoopLvl = false;
    Ref<SceneObject> DPSscalerObj;

    Ref<PanelManager> panelManager;
    Ref<AttackController> ac;
    Ref<PlayerAnim> playerAnim;
    Ref<PlayerNavMesh> playerNavMesh;
    Ref<DrawLine> drawLine;
    Ref<DragDetector> dragDetector;
    Ref<AudioSword> audioSword;
    Ref<CameraController> cc;
    Ref<InitialUnlockClickerMainTut> metaTut;

    // The only way to change state. Nothing changes once the level is lost, a defeat is refused
    // after a win, and a request for the state already held is ignored.
    void UpdateGameState(GameState newState);

    // Adds a signed amount to the coin balance (gains multiplied by the level's multiplier, 1
    // without a GameManager), saves it and returns the new balance, never below 0.
    static int AdjustAndGetCoins(int coins);
    static bool HasEnoughCoins(int price);

    void RestartScene();
    void CheckForStartingTouch();
    // The level is over: the ninja celebrates, strokes stop, the footsteps end.
    void CleanUp();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void enterVictory();
    void enterLose();
    bool startWalkingSound();
    Sequence WaitForWin();
    Sequence StartDelayCo();
    void BackupDelayRemover();
    void setTimeScale(float scale);
};

}  // namespace bw
