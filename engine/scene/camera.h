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
    glm::vec4 backgroundColour{0.55f, 0.8f, 1.0f, 1};

    // The enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* main();

    float aspect() const;
    const glm::mat4& view() const { return matrices().view; }
    const glm::mat4& projection() const { return matrices().projection; }
    const glm::mat4& viewProjection() const { return matrices().viewProjection; }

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

private:
    struct Matrices {
        // What they were made from: the camera's place and its lens.
        glm::mat4 world{0};
        glm::vec4 lens{0};
        glm::mat4 view{1};
        glm::mat4 projection{1};
        glm::mat4 viewProjection{1};
        glm::vec3 position{0};
        glm::vec3 forward{0, 0, 1};
    };
    // Screen points are asked for by the hundred a frame (markers that follow objects), so the
    // matrices are remade only when the camera moved or its lens changed.
    const Matrices& matrices() const;
    mutable Matrices matrices_;
};

}  // namespace bw
