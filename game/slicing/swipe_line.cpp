/*
 * Polls the pointer every unpaused frame and turns its motion into segments for the slice
 * resolver. Finger down records the stroke's origin and the scanner's crossing count, a held
 * finger sends paced segments, and lifting sends the last one and starts the miss check. What a
 * segment does depends on the attack controller's state when it is sent. Cuts and the miss check
 * run as sequences after the call returns, so the result of a stroke is known only some frames
 * later.
 */
#include "game/slicing/swipe_line.h"

#include "engine/camera/virtual_camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/game_manager.h"
#include "game/core/screen_info.h"
#include "game/player/attack_controller.h"
#include "game/player/camera_controller.h"
#include "game/player/player_anim.h"
#include "game/player/player_sounds.h"
#include "game/slicing/line_scanner.h"
#include "game/slicing/slice_resolver.h"
#include "game/slicing/sword_trail.h"

namespace bw {

BW_REFLECT(SwipeLine) {
    BW_FIELD(extraStartCircle);
    BW_FIELD(extraEndCircle);
    BW_FIELD(extraBetweenLines);
}

namespace {

glm::vec3 fingerPosition() {
    const glm::vec2 p = engine().input().pointerPosition();
    return {p.x, p.y, 0};
}

glm::vec3 screenPositionOf(const Ref<Image>& image) {
    if (!image) return glm::vec3(0);
    // Interface images are placed by their bounds on screen, which gives the same pixel units as
    // the finger position.
    if (auto* rect = image->object().getComponent<UiRect>()) {
        const glm::vec2 c = rect->screenBounds().center();
        return {c.x, c.y, 0};
    }
    return image->transform().position();
}

float screenDpi() {
    return ScreenInfo::instance ? ScreenInfo::instance->getDpi() : engine().screen().dpi();
}

}  // namespace

float SwipeLine::minimumSegmentLength(float dpi) {
    // At 420 dpi this gives 420 / 4.2 * 0.5 = 50 pixels.
    return dpi / 4.2f * 0.5f;
}

void SwipeLine::awake() {
    World& world = object().world();
    attackController = world.findComponent<AttackController>(true);
    sliceResolver = world.findComponent<SliceResolver>(true);
    swordTrail = world.findComponent<SwordTrail>(true);
    playerAnim = world.findComponent<PlayerAnim>(true);
    cameraController = world.findComponent<CameraController>(true);
    lineScanner = world.findComponent<LineScanner>(true);
    playerSounds = world.findComponent<PlayerSounds>(true);
}

void SwipeLine::update() {
    const Time& time = engine().time();
    const Input& input = engine().input();
    // Counts down whether or not a finger is held, and stops once it is at or below -1.
    if (timer > -1) timer -= time.deltaTime();
    if (time.timeScale() == 0) return;
    if (input.pointerDown()) onFingerDown();
    if (input.pointerHeld()) {
        // Must come before sendSegment, which reads the endPoint set here.
        onFingerMoved();
        // In slow motion the pacing skips frames; the next piece starts where this one ended, so
        // no motion goes unscanned.
        if (timer < 0) {
            // At 60 frames per second and full speed a frame takes about 0.017 s off, so a piece
            // goes out every frame. At a time scale of 0.2 it takes off about 0.0033 s, so one
            // goes out every second frame.
            timer = 0.005f;
            sendSegment();
            startPoint = fingerPosition();
        }
        return;
    }
    if (input.pointerUp()) {
        // The motion up to the lift is the stroke's last piece.
        endPoint = fingerPosition();
        sendSegment();
        // A tap is no stroke, so it cannot miss.
        const bool moved = glm::length(glm::vec2(endPoint) - glm::vec2(strokeOrigin_)) >=
                           minimumSegmentLength(screenDpi());
        // The count is handed over by value, so a new stroke that begins before the check finishes
        // does not disturb it.
        if (moved && scannedPieces_ > 0 && lineScanner)
            startSequence(soundIfMissed(crossingsAtDown_));
    }
    startPoint = fingerPosition();
}

void SwipeLine::onFingerDown() {
    startPoint = fingerPosition();
    strokeOrigin_ = startPoint;
    scannedPieces_ = 0;
    if (lineScanner) crossingsAtDown_ = lineScanner->scansThatCrossed();
}

void SwipeLine::onFingerMoved() {
    endPoint = fingerPosition();
    if (swordTrail) swordTrail->adjustRotation(startPoint, endPoint);
}

void SwipeLine::sendSegment() {
    if (GameManager::instance && GameManager::instance->state() == GameState::Menu) return;
    // While the boss showcase camera has priority, segments are dropped and lastAcceptedPoint_
    // stays where it was.
    if (cameraController && cameraController->bossShowcaseCam &&
        cameraController->bossShowcaseCam->priority > 0)
        return;
    // The length is measured from the last accepted point and not from startPoint, so slow motion
    // adds up: with a minimum of 50 pixels, straight steps of 20 are refused at 20 and 40 and
    // accepted at 60.
    const glm::vec2 moved = glm::vec2(endPoint) - glm::vec2(lastAcceptedPoint_);
    if (glm::length(moved) < minimumSegmentLength(screenDpi())) return;

    if (attackController && sliceResolver) {
        // Pieces sent while Disabled are not counted, so a stroke made wholly in that state never
        // sounds a miss.
        if (attackController->state != PlayerState::Disabled) ++scannedPieces_;
        switch (attackController->state) {
            case PlayerState::Walking:
                sliceResolver->walkingModeSlice(false, startPoint, endPoint);
                break;
            case PlayerState::WindUp:
            case PlayerState::Warping:
                sliceResolver->tryShurikens(startPoint, endPoint);
                break;
            case PlayerState::Slicing: {
                sliceAlongStroke(false);
                const glm::vec3 along = endPoint - startPoint;
                const float length = glm::length(along);
                // A piece with almost no length has no direction; passing zero avoids dividing by
                // zero. This can happen because the length check above uses a different start
                // point.
                if (playerAnim)
                    playerAnim->moveSwordToPos(length < 0.00001f ? glm::vec3(0) : along / length);
                break;
            }
            case PlayerState::Disabled:
                break;
        }
    }
    // Reached in the Disabled state too, so motion made then is used up and does not count towards
    // a later segment.
    lastAcceptedPoint_ = endPoint;
}

Sequence SwipeLine::soundIfMissed(int crossingsAtDown) {
    // A slicing piece is scanned when its cut starts, on the next frame.
    co_await nextFrame();
    co_await endOfFrame();
    // The count is compared with its value at finger down, so a crossing by any piece of the
    // stroke, or by an extra line, prevents the miss.
    if (!lineScanner || lineScanner->scansThatCrossed() != crossingsAtDown) co_return;
    if (playerSounds) playerSounds->playMiss();
    ++missedStrokes_;
}

void SwipeLine::restartStrokeAt(glm::vec2 point) {
    lastAcceptedPoint_ = glm::vec3(point, 0);
}

void SwipeLine::sliceAlongStroke(bool critSlice) {
    if (!sliceResolver) return;
    sliceResolver->releaseWarpCuts();
    sliceResolver->startSequence(
        sliceResolver->slicingModeSlice(startPoint, endPoint, {.critical = critSlice}));
    for (size_t i = 0; i < extraBetweenLines.size(); ++i) {
        // Stops at the first index without both end points: with three lines but only two start
        // circles, two extra cuts are made.
        if (i >= extraStartCircle.size() || i >= extraEndCircle.size()) break;
        sliceResolver->startSequence(sliceResolver->slicingModeSlice(
            screenPositionOf(extraStartCircle[i]), screenPositionOf(extraEndCircle[i]),
            {.critical = critSlice}));
    }
}

}  // namespace bw
