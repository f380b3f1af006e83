/*
 * Flies the ninja away on the board once the level is won. A game state listener starts a chain in
 * which the end of each move begins the next step: glide to the ninja, take it aboard, fly off,
 * turn back. SetUpHoverboard can rule the sequence out beforehand by clearing isActive, which
 * StateChanged checks.
 */
#include "game/player/win_sequence.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/pets/cutscene_manager.h"
#include "game/player/player_nav_mesh.h"

namespace bw {

namespace {

constexpr float kAlignTurnSeconds = 0.3f;
constexpr float kAlignMoveSeconds = 0.4f;
constexpr float kFlyOffDistance = 100;
constexpr float kFlyOffRise = 20;
constexpr float kFlyOffSeconds = 1.5f;
constexpr float kTurnBackDegrees = 180;
constexpr float kTurnBackSeconds = 0.5f;
constexpr float kTurnBackDistance = 80;
constexpr float kTurnBackRise = 20;
constexpr float kTurnBackMoveSeconds = 1;

SceneObject* ninja() {
    return PlayerNavMesh::Instance ? &PlayerNavMesh::Instance->object() : nullptr;
}

}  // namespace

void WinSequence::awake() {
    Instance = this;
    listener_ =
        GameManager::OnGameStateChanged.add([this](GameState state) { StateChanged(state); });
}

void WinSequence::onRemove() {
    // The listener captures this, so it must not outlive the component.
    GameManager::OnGameStateChanged.remove(listener_);
}

void WinSequence::SetUpHoverboard() {
    const CutsceneManager* cutscenes = CutsceneManager::Instance.get();
    // Leaving here keeps the board. Any other case, a scene without a cutscene manager included,
    // hides it and makes a later Victory do nothing.
    if (cutscenes && cutscenes->levelStart && !cutscenes->levelEnd) return;
    object().setActive(false);
    setEnabled(false);
    isActive = false;
}

void WinSequence::StateChanged(GameState state) {
    if (!isActive || state != GameState::Victory) return;
    SceneObject* player = ninja();
    if (!player) return;
    // Without its agent the route can no longer steer the ninja off the board.
    if (auto* agent = player->getComponent<NavMeshAgent>()) object().world().remove(agent);
    Transform& board = transform();
    tweenRotate(board, player->transform().eulerAngles(), kAlignTurnSeconds);
    // Boarding waits for the move and not the turn: at 0.4 s against 0.3 s the move is the longer
    // of the two.
    tweenMove(board, player->transform().position(), kAlignMoveSeconds).onComplete([this] {
        BoardNinja();
    });
}

void WinSequence::BoardNinja() {
    // Looked up again, since the ninja may have gone while the board was gliding.
    SceneObject* player = ninja();
    if (!player) return;
    const GameManager* gm = GameManager::Instance.get();
    if (!(gm && gm->onBossMainLoopLvl) && CutsceneManager::Instance)
        CutsceneManager::Instance->MoveStartCutsceneToEndEscape();
    transform().setPosition(player->transform().position());
    // As a child of the board, the ninja is carried along by the tweens that follow.
    player->transform().setParent(&transform());
    FlyOff();
}

void WinSequence::FlyOff() {
    Transform& board = transform();
    // A level board at the origin facing +z heads for (0, 20, 100).
    const glm::vec3 to =
        board.position() + kFlyOffDistance * board.forward() + kFlyOffRise * board.up();
    tweenMove(board, to, kFlyOffSeconds).setEase(Ease::InQuad).onComplete([this] { TurnBack(); });
}

void WinSequence::TurnBack() {
    Transform& board = transform();
    const glm::vec3 angles = board.eulerAngles();
    // The way back is measured along the heading the board had before it turned.
    const glm::vec3 to =
        board.position() - kTurnBackDistance * board.forward() + kTurnBackRise * board.up();
    // A heading of 90 degrees goes to -90, half a turn, and is done halfway through the 1 s move.
    // Going 80 back after 100 forward leaves the board 20 ahead of where it took off.
    tweenRotate(board, {angles.x, angles.y - kTurnBackDegrees, angles.z}, kTurnBackSeconds);
    tweenMove(board, to, kTurnBackMoveSeconds).setEase(Ease::InOutQuad);
}

BW_REFLECT(WinSequence) {
    type.field("isActive", &WinSequence::isActive)
        .operation("SetUpHoverboard", &WinSequence::SetUpHoverboard);
}

}  // namespace bw
