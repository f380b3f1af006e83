#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/ui_draw_list.h"

namespace bw {

class Renderer;

// Names a backend's copy of a mesh or a texture; 0 is none (a white texture).
using ResourceId = uint32_t;

struct CameraView {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec3 position{0};
    glm::vec3 forward{0, 0, 1};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    glm::vec4 background{0.55f, 0.8f, 1, 1};
    glm::mat4 viewProjection() const { return projection * view; }
};

// The light, sky and fog of the scene (RenderSettings and DirectionalLight components).
struct Lighting {
    glm::vec3 lightDirection =
        glm::normalize(glm::vec3(0.35f, -1, 0.45f));  // the way light travels
    glm::vec3 lightColour{1, 0.96f, 0.9f};
    glm::vec3 ambient{0.42f, 0.46f, 0.56f};
    int toonBands = 3;
    float bandSoftness = 0.08f;  // 0 hard steps, 0.5 smooth shading
    float rimStrength = 0.2f;
    glm::vec3 rimColour{1};
    glm::vec3 skyTop{0.32f, 0.6f, 0.98f};
    glm::vec3 skyHorizon{0.78f, 0.9f, 1};
    glm::vec3 skyBottom{0.7f, 0.8f, 0.9f};
    bool fog = true;
    glm::vec3 fogColour{0.78f, 0.9f, 1};
    float fogStart = 40;
    float fogEnd = 140;
};

// A frame carries the blob shadows nearest the camera, up to this many.
inline constexpr size_t kMaxBlobShadows = 16;

// A soft dark disc on the surfaces within `reach` below `position`.
struct BlobShadowDraw {
    glm::vec3 position{0};
    float radius = 0.5f;
    float strength = 0.5f;
    float reach = 3;
};

// One submesh with one material.
struct DrawItem {
    MeshPtr mesh;
    ResourceId meshId = 0;
    int submesh = 0;
    MaterialPtr material;
    BlendMode blend = BlendMode::Opaque;  // as drawn (a faded opaque material draws as Alpha)
    ResourceId mainTexture = 0;
    ResourceId overlayTexture = 0;
    glm::mat4 model{1};
    Bounds worldBounds;
    float depth = 0;  // along the camera's forward
    bool receiveShadows = true;
    bool twoSided = false;
    const Renderer* source = nullptr;  // valid during the frame it was drawn in
};

// Everything a backend needs to draw one frame.
struct RenderFrame {
    int width = 0;
    int height = 0;
    bool hasCamera = false;
    CameraView camera;
    Lighting lighting;
    std::vector<DrawItem> opaque;       // grouped by material and mesh
    std::vector<DrawItem> transparent;  // back to front
    std::vector<BlobShadowDraw> blobShadows;
    UiDrawList overlay;
    std::vector<ResourceId> overlayTextures;  // one per overlay batch

    void clear();
};

}  // namespace bw
