/*
 * Smooths the real time per frame and writes its inverse as a whole number.
 */
#include "game/ui/fps_counter.h"

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/time/time.h"

namespace bw {

namespace {

constexpr int kFramesPerRefresh = 5;
constexpr float kSmoothing = 0.1f;

}  // namespace

void FpsCounter::start() {
    if (fpsText) fpsText->object().setActive(true);
}

void FpsCounter::lateUpdate() {
    if (++frames_ % kFramesPerRefresh != 0) return;
    // Moves a tenth of the way to the current frame's time: 0.020 s followed by 0.030 s gives
    // 0.021 s, shown as 48.
    deltaTime += (engine().time().unscaledDeltaTime() - deltaTime) * kSmoothing;
    if (fpsText && deltaTime > 0) fpsText->text = std::to_string(int(std::ceil(1 / deltaTime)));
}

BW_REFLECT(FpsCounter) {
    BW_FIELD(fpsText);
}

}  // namespace bw
