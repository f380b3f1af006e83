#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class Camera;
class ParticleSystem;
class TrailRenderer;
enum class GameState : int;

// The sword trail that follows the finger: line trails (indices below 7, and 9) or effect trails.
class SwordTrail : public Component {
public:
    float distanceFromCamera = 5;  // metres [> 0]
    int trailIndex = 0;            // "EquippedTrailIndex"
    Ref<SceneObject> effectTemplate;
    Ref<TrailRenderer> trail;
    Ref<ParticleSystem> trailEffect;
    Ref<Camera> cam;

    // Replaces the trail object by a copy of the equipped trail's template, under the camera.
    void spawnEquippedTrail();
    // Turns the trail to point along the drag start→end (screen pixels).
    void adjustRotation(const glm::vec3& start, const glm::vec3& end);

    static bool isLineTrail(int index) { return index < 7 || index == 9; }

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onRemove() override;

private:
    void onGameState(GameState state);
    void moveToFinger();
    int equippedIndex() const;
    std::uint64_t listener_ = 0;
};

}  // namespace bw
