/*
 * Flies the ninja off on the hoverboard after a victory. The state listener starts a chain in
 * which the end of one move starts the next step: align with the ninja, board, fly off, turn back.
 * The ninja is reached through RouteWalker::instance, and the chain stops if it is gone.
 */
#include "game/player/win_sequence.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/cutscenes/cutscene_manager.h"
#include "game/player/route_walker.h"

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
    return RouteWalker::instance ? &RouteWalker::instance->object() : nullptr;
}

}  // namespace

void WinSequence::awake() {
    instance = this;
    listener_ = GameManager::stateChanged.add([this](GameState state) { stateChanged(state); });
}

void WinSequence::onRemove() {
    GameManager::stateChanged.remove(listener_);
}

void WinSequence::setUpHoverboard() {
    const CutsceneManager* cutscenes = CutsceneManager::instance.get();
    if (cutscenes && cutscenes->levelStart && !cutscenes->levelEnd) return;
    // The listener stays registered until removal, so clearing isActive is what makes a later
    // victory pass this board by.
    object().setActive(false);
    setEnabled(false);
    isActive = false;
}

void WinSequence::stateChanged(GameState state) {
    if (!isActive || state != GameState::Victory) return;
    SceneObject* player = ninja();
    if (!player) return;
    // Without its agent the route can no longer steer the ninja off the board.
    if (auto* agent = player->getComponent<NavMeshAgent>()) object().world().remove(agent);
    Transform& board = transform();
    // The turn takes 0.3 s and the move 0.4 s, so the board already faces the ninja's way when the
    // move's end triggers boarding.
    tweenRotate(board, player->transform().eulerAngles(), kAlignTurnSeconds);
    tweenMove(board, player->transform().position(), kAlignMoveSeconds).onComplete([this] {
        boardNinja();
    });
}

void WinSequence::boardNinja() {
    SceneObject* player = ninja();
    if (!player) return;
    const GameManager* gm = GameManager::instance.get();
    if (!(gm && gm->hasLevelBoss()) && CutsceneManager::instance)
        CutsceneManager::instance->playBossEscape();
    // The move aimed at where the ninja stood when it began; this closes any gap before parenting,
    // after which the board's tweens carry the ninja.
    transform().setPosition(player->transform().position());
    player->transform().setParent(&transform());
    flyOff();
}

void WinSequence::flyOff() {
    Transform& board = transform();
    const glm::vec3 to =
        board.position() + kFlyOffDistance * board.forward() + kFlyOffRise * board.up();
    tweenMove(board, to, kFlyOffSeconds).setEase(Ease::InQuad).onComplete([this] { turnBack(); });
}

void WinSequence::turnBack() {
    Transform& board = transform();
    const glm::vec3 angles = board.eulerAngles();
    // The way back is measured along the heading the board had before it turned.
    const glm::vec3 to =
        board.position() - kTurnBackDistance * board.forward() + kTurnBackRise * board.up();
    // A heading of 30 degrees becomes -150. The turn ends halfway through the one-second move, and
    // both legs together leave the board 20 units ahead of and 40 above its boarding point,
    // measured along its own axes.
    tweenRotate(board, {angles.x, angles.y - kTurnBackDegrees, angles.z}, kTurnBackSeconds);
    tweenMove(board, to, kTurnBackMoveSeconds).setEase(Ease::InOutQuad);
}

BW_REFLECT(WinSequence) {
    BW_FIELD(isActive);
    BW_OPERATION(setUpHoverboard);
}

}  // namespace bw
