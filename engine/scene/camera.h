#pragma once

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace bw {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  // unit length
    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

// A perspective view of the world. Screen points are pixels with the origin at the bottom left; the
// screen is the engine's.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    glm::vec4 backgroundColor{0.55f, 0.8f, 1.0f, 1};

    // The enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* main();

    float aspect() const;
    glm::mat4 view() const;
    glm::mat4 projection() const;
    glm::mat4 viewProjection() const { return projection() * view(); }

    // x, y in pixels; z is the distance in front of the camera (negative behind it).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    // The point `screen.z` units in front of the camera under the pixel (screen.x, screen.y).
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    Ray screenPointToRay(const glm::vec2& screen) const;
    glm::vec3 viewportToWorldDirection(const glm::vec2& ndc) const;

protected:
    // Enabled cameras keep a list of themselves, so main() needs no search of the world.
    void onEnable() override;
    void onDisable() override;
};

}  // namespace bw
