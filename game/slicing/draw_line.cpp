/*
 * Turns finger movement into stroke segments and hands them to DragDetector. While the finger is
 * held, a short timer closes the current segment and opens the next, so one long drag can cut many
 * times before it is lifted. The player's state then decides what a segment does: warp, throw
 * shurikens or cut. A segment runs from startPoint to endPoint, so both must be written before
 * LiftedFinger is called.
 */
#include "game/slicing/draw_line.h"

#include "engine/camera/virtual_camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/game_manager.h"
#include "game/core/helper_methods.h"
#include "game/player/attack_controller.h"
#include "game/player/camera_controller.h"
#include "game/player/player_anim.h"
#include "game/slicing/drag_detector.h"
#include "game/slicing/dynamic_trail_system.h"

namespace bw {

BW_REFLECT(DrawLine) {
    type.field("extraStartCircle", &DrawLine::extraStartCircle)
        .field("extraEndCircle", &DrawLine::extraEndCircle)
        .field("extraBetweenLines", &DrawLine::extraBetweenLines);
}

namespace {

glm::vec3 fingerPosition() {
    const glm::vec2 p = engine().input().pointerPosition();
    return {p.x, p.y, 0};
}

glm::vec3 screenPositionOf(const Ref<Image>& image) {
    if (!image) return glm::vec3(0);
    if (auto* rect = image->object().getComponent<UiRect>()) {
        const glm::vec2 c = rect->screenBounds().center();
        return {c.x, c.y, 0};
    }
    return image->transform().position();
}

float screenDpi() {
    return HelperMethods::Instance ? HelperMethods::Instance->GetDpi() : engine().screen().dpi();
}

}  // namespace

float DrawLine::MinimumSegmentLength(float dpi) {
    // At 420 dpi this gives 50 pixels. The limit grows with the density, so the finger travels the
    // same physical distance on different screens.
    return dpi / 4.2f * 0.5f;
}

void DrawLine::awake() {
    World& world = object().world();
    ac = world.findComponent<AttackController>(true);
    dragDetector = world.findComponent<DragDetector>(true);
    dynamicTrailSystem = world.findComponent<DynamicTrailSystem>(true);
    playerAnim = world.findComponent<PlayerAnim>(true);
    cameraController = world.findComponent<CameraController>(true);
}

void DrawLine::update() {
    const Time& time = engine().time();
    const Input& input = engine().input();
    if (timer > -1) timer -= time.deltaTime();
    if (time.timeScale() == 0) return;
    if (input.pointerDown()) FingerPressedDown();
    if (input.pointerHeld()) {
        FingerDragging();
        // The timer runs on game time. A normal frame at 60 Hz lasts about 0.017 s and outruns the
        // 0.005 s, so a segment is tried on each frame; at time scale 0.2 a frame counts 0.0033 s
        // and it takes two.
        if (timer < 0) {
            timer = 0.005f;
            LiftedFinger();
            startPoint = fingerPosition();
        }
    }
    if (input.pointerUp()) LiftedFinger();
    startPoint = fingerPosition();
}

void DrawLine::FingerPressedDown() {
    startPoint = fingerPosition();
}

void DrawLine::FingerDragging() {
    endPoint = fingerPosition();
    if (dynamicTrailSystem) dynamicTrailSystem->AjustRotation(startPoint, endPoint);
}

void DrawLine::LiftedFinger() {
    if (GameManager::Instance && GameManager::Instance->State == GameState::Menu) return;
    if (cameraController && cameraController->bossShowcaseCam &&
        cameraController->bossShowcaseCam->priority > 0)
        return;
    // Measured from the last point that was acted on, which stays put when a move is too short, so
    // small moves add up: with a limit of 50 pixels and 20 per frame, the third frame passes.
    const glm::vec2 moved = glm::vec2(endPoint) - glm::vec2(lastPointAfterSlice);
    if (glm::length(moved) < MinimumSegmentLength(screenDpi())) return;

    if (ac && dragDetector) {
        switch (ac->MyState) {
            case PlayerState::WALKING:
                dragDetector->WalkingModeSlice(false, startPoint, endPoint);
                break;
            case PlayerState::WARP_ANIM:
            case PlayerState::WARPING:
                dragDetector->TryShurikens(startPoint, endPoint);
                break;
            case PlayerState::SLICING: {
                SliceCall(false);
                const glm::vec3 along = endPoint - startPoint;
                const float length = glm::length(along);
                if (playerAnim)
                    playerAnim->MoveSwordToPos(length < 0.00001f ? glm::vec3(0) : along / length);
                break;
            }
            case PlayerState::DISABLED:
                break;
        }
    }
    lastPointAfterSlice = endPoint;
}

void DrawLine::SliceCall(bool critSlice) {
    if (!dragDetector) return;
    // Releases a warp-started cut that is waiting in SlicingModeSlice, which happens when the
    // player first slices after arriving.
    dragDetector->functionBlocker = false;
    dragDetector->startSequence(
        dragDetector->SlicingModeSlice(critSlice, startPoint, endPoint, false, 0));
    // The contents of extraBetweenLines are not read, just its size, and the shortest of the three
    // lists decides: sizes 3, 2 and 2 give two extra cuts.
    for (size_t i = 0; i < extraBetweenLines.size(); ++i) {
        if (i >= extraStartCircle.size() || i >= extraEndCircle.size()) break;
        dragDetector->startSequence(
            dragDetector->SlicingModeSlice(critSlice, screenPositionOf(extraStartCircle[i]),
                                           screenPositionOf(extraEndCircle[i]), false, 0));
    }
}

void DrawLine::EnableSlicingBlock(bool /*status*/) {}

}  // namespace bw
