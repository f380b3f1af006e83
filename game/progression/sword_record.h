#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gradient.h"
#include "engine/render/material_description.h"
#include "engine/scene/math.h"
#include "engine/scene/template_ref.h"
#include "engine/ui/sprite_shapes.h"

namespace bw {

class Image;

// A sword's picture on screens and buttons: a procedural sprite in the blade's colour.
struct SwordPicture {
    SpriteShape sprite = SpriteShape::RoundedRect;
    glm::vec4 colour{1};
};

// Shows `picture` on `image`.
void showSwordPicture(Image& image, const SwordPicture& picture);

// One sword of the catalogue (an authored record, content/records/swords/).
class SwordRecord {
public:
    static constexpr int kLevelLooks = 3;

    int swordId = 0;
    std::string swordName;
    SwordPicture picture;
    // The sword's look at levels 1, 2 and 3.
    std::vector<TemplateRef> levelLooks = std::vector<TemplateRef>(kLevelLooks);
    // Insides of cut bodies, blood splashes and droplets while this sword is equipped; empty
    // means the game's defaults.
    MaterialPtr insideMaterial;
    Gradient splashGradient;
    MaterialPtr dropletMaterial;
    MaterialPtr splashMaterial;
};

}  // namespace bw
