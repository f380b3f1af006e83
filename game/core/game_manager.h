#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"
#include "game/core/game_state.h"

namespace bw {

class AttackController;
class PlayerSounds;
class CameraController;
class SliceResolver;
class SwipeLine;
class MetaGamesTutorial;
class PanelManager;
class PlayerAnim;
class RouteWalker;

// One per level scene: the level's state, the start touch, the wait before the win screen and
// the defeat. Every accepted change of state is broadcast through stateChanged.
class GameManager : public Component {
public:
    static inline Ref<GameManager> instance;
    static inline Event<GameState> stateChanged;

    bool cannotStart = true;
    // Level settings from the scene: a boss level, the chainsaw sword, the triple slice.
    bool isBoss = false;
    bool isChainsaw = false;
    bool isTripleSlice = false;

    Ref<PanelManager> panelManager;
    Ref<AttackController> attackController;
    Ref<PlayerAnim> playerAnim;
    Ref<RouteWalker> routeWalker;
    Ref<SwipeLine> swipeLine;
    Ref<SliceResolver> sliceResolver;
    Ref<PlayerSounds> playerSounds;
    Ref<CameraController> cameraController;
    Ref<MetaGamesTutorial> metaGamesTutorial;

    GameState state() const { return state_; }
    // The only way to change state. Nothing changes once the level is lost, a defeat is refused
    // after a win, and a request for the state already held is ignored.
    void updateGameState(GameState newState);

    // Coin gains are multiplied by this: 2 in boss scenes, or the boss's own multiplier.
    float coinMultiplier() const { return coinMultiplier_; }
    void setCoinMultiplier(float multiplier);

    // The level's boss showcase: the level counts as a boss level (no win panel of its own), and
    // the menu panel and the start touch wait until the showcase ends.
    void beginBossShowcase();
    void endBossShowcase();
    void markLevelBoss();
    bool hasLevelBoss() const { return hasLevelBoss_; }

    // Adds a signed amount to the coin balance (gains multiplied by the level's multiplier, 1
    // without a GameManager), saves it and returns the new balance, never below 0.
    static int adjustAndGetCoins(int coins);
    static bool hasEnoughCoins(int price);

    void restartScene();
    void checkForStartingTouch();
    // The level is over: the ninja celebrates, strokes stop, the footsteps end.
    void cleanUp();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void enterVictory();
    void enterLose();
    bool startWalkingSound();
    Sequence waitForWin();
    Sequence startDelay();
    void endStartDelay();
    void setTimeScale(float scale);
    void setMenuPanelShown(bool shown);

    GameState state_ = GameState::Menu;
    float coinMultiplier_ = 1;
    bool bossShowcaseRunning_ = false;
    bool hasLevelBoss_ = false;
    bool missingSoundsLogged_ = false;
};

}  // namespace bw
