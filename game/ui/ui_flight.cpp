/*
 * Places UI objects by screen point and moves them over time. A flight is a tween that calls
 * placeOnScreen with a point mixed between start and end, and growThenFly chains a scale tween, a
 * flight, the removal and the callback. The tween callbacks hold a Ref to the object and test it,
 * as it may be gone by the time they run.
 */
#include "game/ui/ui_flight.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/world.h"
#include "engine/time/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace bw {

namespace {

void refreshLayout() {
    if (auto* ui = engine().system<UiSystem>()) ui->layout();
}

float canvasScale(SceneObject& object) {
    Canvas* canvas = object.getComponentInParent<Canvas>(false);
    const float scale = canvas ? canvas->scaleFactor(engine().screen()) : 1;
    // placeOnScreen divides by this, so a scale that is not positive counts as 1, as does having
    // no canvas.
    return scale > 0 ? scale : 1;
}

}  // namespace

glm::vec2 screenCentreOf(SceneObject& object) {
    UiRect* rect = object.getComponentInParent<UiRect>();
    if (!rect) return glm::vec2(0);
    if (!rect->placement().placed) refreshLayout();
    return rect->screenBounds().center();
}

void placeOnScreen(SceneObject& object, glm::vec2 screenPoint) {
    UiRect* rect = object.getComponent<UiRect>();
    if (!rect) rect = object.addComponent<UiRect>();
    // With both anchors at the parent's lower left corner, the position is an offset from there in
    // canvas units: pixel 300 at a scale of 1.5 becomes 200.
    rect->anchorMin = rect->anchorMax = glm::vec2(0);
    rect->anchoredPosition = screenPoint / canvasScale(object);
}

SceneObject* spawnOnCanvas(const std::string& templateName, SceneObject& underCanvas,
                           glm::vec2 screenPoint) {
    Canvas* canvas = underCanvas.getComponentInParent<Canvas>();
    if (!canvas) return nullptr;
    SceneObject* spawned = engine().instantiate(templateName, glm::vec3(0), glm::quat(1, 0, 0, 0),
                                                &canvas->transform());
    if (spawned) placeOnScreen(*spawned, screenPoint);
    return spawned;
}

Tween flyOnScreen(SceneObject& object, glm::vec2 from, glm::vec2 to, float seconds) {
    Ref<SceneObject> flying = &object;
    return engine()
        .tweens()
        .custom(
            [flying, from, to](float t) {
                if (flying) placeOnScreen(*flying, glm::mix(from, to, t));
            },
            seconds)
        .setEase(Ease::Linear)
        .setUnscaled()
        .setTarget(&object.transform());
}

void growThenFly(SceneObject& coin, glm::vec2 from, glm::vec2 to, CoinFlight timing,
                 std::function<void()> arrived) {
    Ref<SceneObject> flying = &coin;
    placeOnScreen(coin, from);
    // Starting at zero keeps the coin from showing at full size before the growth begins.
    coin.transform().setLocalScale(glm::vec3(0));
    const float flySeconds = timing.flySeconds;
    tweenScale(coin.transform(), 1.0f, timing.growSeconds)
        .setUnscaled(timing.growInRealTime)
        .onComplete([flying, from, to, flySeconds, arrived] {
            // If the coin is gone when the growth ends, no flight starts and arrived is not
            // called. When a flight completes, arrived runs whether or not the coin still exists.
            if (!flying) return;
            flyOnScreen(*flying, from, to, flySeconds).onComplete([flying, arrived] {
                if (flying) flying->world().remove(flying.get());
                arrived();
            });
        });
}

}  // namespace bw
