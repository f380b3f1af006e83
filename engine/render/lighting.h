#pragma once

#include <glm/glm.hpp>

#include "engine/render/render_frame.h"
#include "engine/scene/component.h"

namespace bw {

// The key light: it shines along its object's forward.
class DirectionalLight : public Component {
public:
    glm::vec3 colour{1, 0.96f, 0.9f};
    float intensity = 1;
    ~DirectionalLight() override;

protected:
    void onEnable() override;
    void onDisable() override;
};

// Sky, ambient light, toon shading and fog of the scene; one per scene (the first found counts).
class RenderSettings : public Component {
public:
    Lighting settings;
    ~RenderSettings() override;

protected:
    void onEnable() override;
    void onDisable() override;
};

// The lighting the scene's components describe (the first enabled of each), or the defaults.
Lighting sceneLighting();

}  // namespace bw
