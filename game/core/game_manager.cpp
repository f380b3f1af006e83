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
#include "game/bosses/boss_ui.h"
#include "game/core/button_manager.h"
#include "game/core/haptic_pulse.h"
#include "game/core/helper_methods.h"
#include "game/core/level_scenes.h"
#include "game/core/main_events.h"
#include "game/core/panel_manager.h"
#include "game/core/publisher_access.h"
#include "game/core/saved_keys.h"
#include "game/pets/cutscene_manager.h"
#include "game/player/attack_controller.h"
#include "game/player/audio_sword.h"
#include "game/player/camera_controller.h"
#include "game/player/player_anim.h"
#include "game/player/player_health.h"
#include "game/player/player_nav_mesh.h"
#include "game/progression/newest_weapon_manager.h"
#include "game/slicing/drag_detector.h"
#include "game/slicing/draw_line.h"
#include "game/tutorials/initial_unlock_clicker_main_tut.h"
#include "game/ui/new_in_game.h"
#include "game/ui/progress_bar.h"
#include "game/ui/win_ui.h"

namespace bw {

namespace {

constexpr float kBossSceneCashMultiplier = 2;
constexpr float kStartDelayRealSeconds = 0.1f;
constexpr float kBackupStartDelayGameSeconds = 0.2f;
constexpr float kVictoryWaitBackupSeconds = 2;
constexpr float kDebugSlowMotion = 0.1f;
constexpr int kMenuCamPriorityInPlay = -1;

bool asksForRating(int levelPointer) {
    return levelPointer == 5 || levelPointer == 8 || levelPointer == 11;
}

bool levelEndsWithCutscene() {
    return CutsceneManager::Instance && CutsceneManager::Instance->levelEnd;
}

template <class T>
void removeComponent(const Ref<T>& component) {
    if (component) component->object().world().remove(component.get());
}

}  // namespace

void GameManager::awake() {
    Instance = this;
    World& world = object().world();
    panelManager = world.findComponent<PanelManager>();
    ac = world.findComponent<AttackController>();
    playerAnim = world.findComponent<PlayerAnim>();
    playerNavMesh = world.findComponent<PlayerNavMesh>();
    drawLine = world.findComponent<DrawLine>();
    dragDetector = world.findComponent<DragDetector>();
    audioSword = world.findComponent<AudioSword>();
    cc = world.findComponent<CameraController>();
    if (activeSceneIsBoss()) extraCashMult = kBossSceneCashMultiplier;
}

void GameManager::start() {
    metaTut = object().world().findComponent<InitialUnlockClickerMainTut>();
    invoke([this] { BackupDelayRemover(); }, kBackupStartDelayGameSeconds);
    startSequence(StartDelayCo());
}

Sequence GameManager::StartDelayCo() {
    co_await waitRealSeconds(kStartDelayRealSeconds);
    cannotStart = false;
}

void GameManager::BackupDelayRemover() {
    cannotStart = false;
}

void GameManager::setTimeScale(float scale) {
    if (ac)
        ac->SetTimeScale(scale);
    else
        engine().time().setTimeScale(scale);
}

void GameManager::update() {
    const Input& input = engine().input();
    if (input.keyDown(Key::T)) RestartScene();
    if (input.keyDown(Key::O)) setTimeScale(engine().time().timeScale() == 0 ? 1.0f : 0.0f);
    if (input.keyDown(Key::Num1)) engine().time().setTimeScale(kDebugSlowMotion);
    if (input.pointerDown() && State == GameState::Menu) CheckForStartingTouch();
}

void GameManager::CheckForStartingTouch() {
    if (cannotStart || !ac || HelperMethods::IsPointerOverUI() ||
        object().world().findComponent<bossUI>() || blockStart || metaTut)
        return;

    if (PlayerHealth::Instance) PlayerHealth::Instance->SetCanvasStatus(true);
    if (ProgressBar::Instance) ProgressBar::Instance->ChangeEnableStatus(true);
    if (auto* showcase = object().world().findComponent<NewestWeaponManager>())
        showcase->CutBackToNormCam();
    if (cc) {
        if (cc->menuCam) cc->menuCam->priority = kMenuCamPriorityInPlay;
        cc->SwitchToWalkingCam(false);
    }
    // The start can still fail here; the level then stays in Menu and a later touch retries.
    if (!startWalkingSound()) return;

    if (MainEvents::Instance) MainEvents::Instance->MissionStarted();
    UpdateGameState(GameState::GamePlay);
    if (panelManager) panelManager->EnableInGame();
    write(keys::coinsPreLevelStart, AdjustAndGetCoins(0));
}

bool GameManager::startWalkingSound() {
    if (!audioSword) {
        Log::error("Start touch failed: the ninja has no AudioSword");
        return false;
    }
    audioSword->PlayWalk(true);
    return true;
}

void GameManager::UpdateGameState(GameState newState) {
    if (State == GameState::Lose || State == newState) return;
    const GameState before = State;
    switch (newState) {
        case GameState::Menu:
            if (ac) ac->UpdatePlayerState(PlayerState::DISABLED);
            break;
        case GameState::GamePlay:
            if (NewInGame::Instance) NewInGame::Instance->ShowCoinMult();
            if (playerNavMesh) playerNavMesh->IncrementEnemyGroup(nullptr);
            break;
        case GameState::Victory:
            enterVictory();
            break;
        case GameState::Lose:
            if (State == GameState::Victory) return;
            enterLose();
            break;
    }
    // A request made by the side effects themselves (a route without groups wins at once) stands.
    if (State != before && State != newState) return;
    State = newState;
    OnGameStateChanged(newState);
}

void GameManager::enterVictory() {
    if (!activeSceneIsBoss() && asksForRating(read(keys::levelPointer)))
        if (Publisher* sdk = publisher()) sdk->showRateUsPrompt();
    if (ProgressBar::Instance) ProgressBar::Instance->ChangeProgressFill(1);
    startSequence(WaitForWin());
    if (audioSword) audioSword->PlayWalk(false);
    if (MainEvents::Instance) {
        MainEvents::Instance->MissionCompleted();
        MainEvents::Instance->CoinCurrencyGained(
            WinUi::Instance ? WinUi::Instance->cashGainedThisLvl : 0);
    }
    if (!isBoss)
        if (auto* buttons = object().world().findComponent<ButtonManager>())
            buttons->IncrementLevelCounter();
    if (CutsceneManager::Instance) CutsceneManager::Instance->PlayEndCutscene();
}

void GameManager::enterLose() {
    if (audioSword) audioSword->PlayWalk(false);
    if (ac) ac->UpdatePlayerState(PlayerState::DISABLED);
    State = GameState::Lose;
    if (playerAnim) playerAnim->UpdateAnimState(playerAnim->death);
    if (panelManager) panelManager->EnableLossPanel();
    if (MainEvents::Instance) {
        MainEvents::Instance->MissionFailed();
        if (!isBoss && playerNavMesh)
            MainEvents::Instance->MiniLevelFailed(playerNavMesh->initialEgAmmount -
                                                  int(playerNavMesh->egs.size()) + 1);
    }
    hapticPulse(HapticKind::Failure);
    CleanUp();
}

Sequence GameManager::WaitForWin() {
    float backupTimer = kVictoryWaitBackupSeconds;
    while (ac && ac->MyState != PlayerState::WALKING && backupTimer > 0) {
        co_await nextFrame();
        backupTimer -= engine().time().deltaTime();
    }
    if (State == GameState::Lose) co_return;

    CleanUp();
    if (ac) ac->UpdatePlayerState(PlayerState::DISABLED);
    if (PlayerHealth::Instance) PlayerHealth::Instance->SetCanvasStatus(false);
    if (!levelEndsWithCutscene() && !onBossMainLoopLvl && panelManager)
        panelManager->EnableWinPanel(false);
    if (cc) cc->SwitchToCelebCam();
}

void GameManager::CleanUp() {
    if (playerNavMesh) playerNavMesh->CleanUp();
    removeComponent(drawLine);
    removeComponent(dragDetector);
    if (audioSword) audioSword->PlayWalk(false);
    removeComponent(playerAnim);
}

void GameManager::RestartScene() {
    if (ac) engine().tweens().killTarget(ac.get());
    engine().time().setTimeScale(1);
    // A refused load is logged by the scene manager, and the current scene stays.
    (void)engine().scenes().requestLoad(engine().scenes().activeBuildIndex());
}

BW_REFLECT(GameManager) {
    type.field("isBoss", &GameManager::isBoss)
        .field("blockStart", &GameManager::blockStart)
        .field("onBossMainLoopLvl", &GameManager::onBossMainLoopLvl)
        .field("DPSscalerObj", &GameManager::DPSscalerObj)
        .operation("RestartScene", &GameManager::RestartScene)
        .operation("CleanUp", &GameManager::CleanUp);
}

}  // namespace bw
