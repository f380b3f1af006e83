#pragma once

#include <functional>
#include <string>

#include "engine/scene/math.h"
#include "engine/time/tween.h"

namespace bw {

class SceneObject;

// UI pictures that fly across a screen canvas (reward coins, floating labels). Points are screen
// pixels, origin bottom left; moves run in real time, so slow motion and a frozen game do not
// stretch them.

// The centre of the object's drawn rect (its UiRect, or the nearest parent's) in the last UI pass;
// an object not laid out yet is laid out first.
glm::vec2 screenCentreOf(SceneObject& object);
// Puts the object's pivot at the screen point. Its parent must be the root of a screen canvas.
void placeOnScreen(SceneObject& object, glm::vec2 screenPoint);
// Copies a template as a child of the canvas root above `underCanvas`, at the screen point.
SceneObject* spawnOnCanvas(const std::string& templateName, SceneObject& underCanvas,
                           glm::vec2 screenPoint);
// Flies a canvas child between two screen points.
Tween flyOnScreen(SceneObject& object, glm::vec2 from, glm::vec2 to, float seconds);
// The timing of a reward coin's trip.
struct CoinFlight {
    float growSeconds = 0;  // seconds, game or real as below [>= 0]
    // The growth counts real seconds instead of game seconds (the flight always does).
    bool growInRealTime = false;
    float flySeconds = 0;  // real seconds [>= 0]
};
// A reward coin's trip: grows from nothing at `from`, flies to `to`, is removed and then
// `arrived` runs.
void growThenFly(SceneObject& coin, glm::vec2 from, glm::vec2 to, CoinFlight timing,
                 std::function<void()> arrived);

}  // namespace bw
