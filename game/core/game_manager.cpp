/*
 * Runs a level from the menu through play to victory or loss. awake() and start() gather the
 * scene's components, and the first touch that passes checkForStartingTouch() moves the level from
 * Menu to GamePlay. Changes of state go through updateGameState(), which runs the side effects of
 * the new state, then stores it and calls stateChanged. Victory finishes later in waitForWin(),
 * while a loss is settled at once in enterLose(). Both call cleanUp(), which removes the swipe,
 * slicing and animation components.
 */
#include "game/core/game_manager.h"

#include "engine/platform/base/log.h"
#include "engine/platform/input.h"
#include "engine/platform/services/publisher.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/tween_manager.h"
#include "engine/time/waits.h"
#include "game/bosses/boss_menu.h"
#include "game/core/button_manager.h"
#include "game/core/developer_keys.h"
#include "game/core/haptics_system.h"
#include "game/core/level_scenes.h"
#include "game/core/panel_manager.h"
#include "game/core/pointer_over_ui.h"
#include "game/core/progress_reporter.h"
#include "game/core/publisher_access.h"
#include "game/core/saved_keys.h"
#include "game/cutscenes/cutscene_manager.h"
#include "game/player/attack_controller.h"
#include "game/player/camera_controller.h"
#include "game/player/player_anim.h"
#include "game/player/player_health.h"
#include "game/player/player_sounds.h"
#include "game/player/route_walker.h"
#include "game/progression/sword_keeper.h"
#include "game/slicing/slice_resolver.h"
#include "game/slicing/swipe_line.h"
#include "game/tutorials/meta_games_tutorial.h"
#include "game/ui/level_hud.h"
#include "game/ui/progress_bar.h"
#include "game/ui/win_screen.h"

namespace bw {

namespace {

constexpr float kBossSceneCashMultiplier = 2;
constexpr float kStartDelayRealSeconds = 0.1f;
constexpr float kBackupStartDelayGameSeconds = 0.2f;
constexpr float kVictoryWaitBackupSeconds = 2;  // game seconds
constexpr float kDebugSlowMotion = 0.1f;        // time scale
constexpr int kMenuCamPriorityInPlay = -1;

bool asksForRating(int levelPointer) {
    return levelPointer == 5 || levelPointer == 8 || levelPointer == 11;
}

bool levelEndsWithCutscene() {
    return CutsceneManager::instance && CutsceneManager::instance->levelEnd;
}

template <class T>
void removeComponent(const Ref<T>& component) {
    if (component) component->object().world().remove(component.get());
}

}  // namespace

void GameManager::awake() {
    instance = this;
    World& world = object().world();
    panelManager = world.findComponent<PanelManager>();
    attackController = world.findComponent<AttackController>();
    playerAnim = world.findComponent<PlayerAnim>();
    routeWalker = world.findComponent<RouteWalker>();
    swipeLine = world.findComponent<SwipeLine>();
    sliceResolver = world.findComponent<SliceResolver>();
    playerSounds = world.findComponent<PlayerSounds>();
    cameraController = world.findComponent<CameraController>();
    // A boss scene starts with a multiplier of 2, which setCoinMultiplier() replaces rather than
    // multiplies.
    if (activeSceneIsBoss()) coinMultiplier_ = kBossSceneCashMultiplier;
}

void GameManager::start() {
    metaGamesTutorial = object().world().findComponent<MetaGamesTutorial>();
    // Two timers clear cannotStart, whichever comes first: at time scale 1 the real-time one after
    // 0.1 seconds, while this one, in game time, needs 0.2.
    invoke([this] { endStartDelay(); }, kBackupStartDelayGameSeconds);
    startSequence(startDelay());
}

Sequence GameManager::startDelay() {
    co_await waitRealSeconds(kStartDelayRealSeconds);
    cannotStart = false;
}

void GameManager::endStartDelay() {
    cannotStart = false;
}

void GameManager::setTimeScale(float scale) {
    if (attackController)
        attackController->setTimeScale(scale);
    else
        engine().time().setTimeScale(scale);
}

void GameManager::setCoinMultiplier(float multiplier) {
    coinMultiplier_ = multiplier;
}

void GameManager::markLevelBoss() {
    hasLevelBoss_ = true;
}

// Hides the menu panel and makes checkForStartingTouch() refuse touches until endBossShowcase().
// The level-boss mark outlasts the showcase and later keeps waitForWin() from opening the win
// panel.
void GameManager::beginBossShowcase() {
    markLevelBoss();
    setMenuPanelShown(false);
    bossShowcaseRunning_ = true;
}

void GameManager::endBossShowcase() {
    bossShowcaseRunning_ = false;
    setMenuPanelShown(true);
}

void GameManager::setMenuPanelShown(bool shown) {
    if (panelManager && panelManager->menuPanel) panelManager->menuPanel->setActive(shown);
}

void GameManager::update() {
    const Input& input = engine().input();
    if (DeveloperKeys::on()) {
        if (input.keyDown(Key::T)) restartScene();
        // Any scale other than 0 counts as running, so a slowed game freezes first and then thaws
        // to full speed.
        if (input.keyDown(Key::O)) setTimeScale(engine().time().timeScale() == 0 ? 1.0f : 0.0f);
        if (input.keyDown(Key::Num1)) engine().time().setTimeScale(kDebugSlowMotion);
    }
    if (input.pointerDown() && state_ == GameState::Menu) checkForStartingTouch();
}

void GameManager::checkForStartingTouch() {
    if (cannotStart || !attackController || isPointerOverUi() ||
        object().world().findComponent<BossMenu>() || bossShowcaseRunning_ || metaGamesTutorial)
        return;

    if (PlayerHealth::instance) PlayerHealth::instance->showHealthDisplay(true);
    if (ProgressBar::instance) ProgressBar::instance->setShown(true);
    if (auto* showcase = object().world().findComponent<SwordKeeper>()) showcase->endShowcase();
    if (cameraController) {
        if (cameraController->menuCam) cameraController->menuCam->priority = kMenuCamPriorityInPlay;
        cameraController->switchToWalkingCam();
    }
    // The start can still fail here; the level then stays in Menu and a later touch retries.
    if (!startWalkingSound()) return;

    if (ProgressReporter::instance) ProgressReporter::instance->missionStarted();
    // advanceRoute() runs inside this call and can win the level at once, so the state afterwards
    // may already be Victory.
    updateGameState(GameState::GamePlay);
    if (panelManager) panelManager->enableInGame();
    write(keys::coinsPreLevelStart, adjustAndGetCoins(0));
}

bool GameManager::startWalkingSound() {
    if (!playerSounds) {
        // Every later touch fails the same way; one line per level says it all.
        if (!missingSoundsLogged_)
            Log::error(
                "Start touch failed: the ninja has no PlayerSounds; the level stays in the menu");
        missingSoundsLogged_ = true;
        return false;
    }
    playerSounds->playWalk(true);
    return true;
}

void GameManager::updateGameState(GameState newState) {
    // Lose is final, and a request for the current state is dropped before any side effect.
    if (state_ == GameState::Lose || state_ == newState) return;
    const GameState before = state_;
    switch (newState) {
        case GameState::Menu:
            if (attackController) attackController->updatePlayerState(PlayerState::Disabled);
            break;
        case GameState::GamePlay:
            if (LevelHud::instance) LevelHud::instance->showCoinMultiplier();
            if (routeWalker) routeWalker->advanceRoute(nullptr);
            break;
        case GameState::Victory:
            enterVictory();
            break;
        case GameState::Lose:
            // A level already won can't be lost; returning here skips enterLose() and its loss
            // panel.
            if (state_ == GameState::Victory) return;
            enterLose();
            break;
    }
    // A request made by the side effects themselves (a route without groups wins at once) stands.
    if (state_ != before && state_ != newState) return;
    // For example, a start from Menu on a route without groups stores Victory in a nested call.
    // The outer call then finds neither Menu nor GamePlay and returns above, so Victory isn't
    // overwritten.
    state_ = newState;
    stateChanged(newState);
}

void GameManager::enterVictory() {
    // Must come before incrementLevelCounter() below, which moves the pointer on: the test is for
    // the level just won, not the next.
    if (!activeSceneIsBoss() && asksForRating(read(keys::levelPointer)))
        if (Publisher* sdk = publisher()) sdk->showRateUsPrompt();
    if (ProgressBar::instance) ProgressBar::instance->setProgress(1);
    startSequence(waitForWin());
    if (playerSounds) {
        playerSounds->playWalk(false);
        playerSounds->playVictory();
    }
    if (ProgressReporter::instance) {
        ProgressReporter::instance->missionCompleted();
        ProgressReporter::instance->coinCurrencyGained(
            WinScreen::instance ? WinScreen::instance->levelCoins() : 0);
    }
    // Only regular levels move the level pointer on; a boss level leaves it where it was.
    if (!isBoss)
        if (auto* buttons = object().world().findComponent<ButtonManager>())
            buttons->incrementLevelCounter();
    if (CutsceneManager::instance) CutsceneManager::instance->playEndCutscene();
}

void GameManager::enterLose() {
    if (playerSounds) playerSounds->playWalk(false);
    if (attackController) attackController->updatePlayerState(PlayerState::Disabled);
    // Stored here already, ahead of updateGameState(), so that the calls below see Lose and any
    // other state they ask for is refused.
    state_ = GameState::Lose;
    if (playerAnim) playerAnim->updateAnimState(playerAnim->death);
    if (panelManager) panelManager->enableLossPanel();
    if (ProgressReporter::instance) {
        ProgressReporter::instance->missionFailed();
        // Numbers the group at which the level was lost: with 5 groups at the start and 3 left, 5
        // - 3 + 1 reports 3.
        if (!isBoss && routeWalker)
            ProgressReporter::instance->miniLevelFailed(routeWalker->groupsAtStart -
                                                        int(routeWalker->groupsLeft.size()) + 1);
    }
    hapticPulse(HapticKind::Failure);
    // Comes last because it removes playerAnim, which the death animation above still uses.
    cleanUp();
}

Sequence GameManager::waitForWin() {
    float backupTimer = kVictoryWaitBackupSeconds;
    // Lets the player get back to Walking first, for about 2 game seconds at most; with no attack
    // controller there is no wait.
    while (attackController && attackController->state != PlayerState::Walking && backupTimer > 0) {
        co_await nextFrame();
        backupTimer -= engine().time().deltaTime();
    }
    // The level may count as lost after the wait; enterLose() has then done its own cleaning up
    // and opened the loss panel.
    if (state_ == GameState::Lose) co_return;

    cleanUp();
    if (attackController) attackController->updatePlayerState(PlayerState::Disabled);
    if (PlayerHealth::instance) PlayerHealth::instance->showHealthDisplay(false);
    // With an end cutscene or a level boss the win panel is not opened from here.
    if (!levelEndsWithCutscene() && !hasLevelBoss_ && panelManager)
        panelManager->enableWinPanel(false);
    if (cameraController) cameraController->switchToCelebrationCam();
}

// Takes away swiping, slicing and animation, so code that still needs those components must run
// first. A component the scene lacks is skipped.
void GameManager::cleanUp() {
    if (routeWalker) routeWalker->cleanUp();
    removeComponent(swipeLine);
    removeComponent(sliceResolver);
    if (playerSounds) playerSounds->playWalk(false);
    removeComponent(playerAnim);
}

void GameManager::restartScene() {
    // Killed first, so that no tween of the attack controller can change the time scale after it
    // is set to 1.
    if (attackController) engine().tweens().killTarget(attackController.get());
    engine().time().setTimeScale(1);
    // A refused load is logged by the scene manager, and the current scene stays.
    (void)engine().scenes().requestLoad(engine().scenes().activeBuildIndex());
}

BW_REFLECT(GameManager) {
    BW_FIELD(isBoss);
    BW_FIELD(isChainsaw);
    BW_FIELD(isTripleSlice);
    BW_OPERATION(restartScene);
    BW_OPERATION(cleanUp);
}

}  // namespace bw
