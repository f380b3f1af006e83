#pragma once

#include <string>
#include <vector>

#include "engine/scene/template_ref.h"
#include "engine/ui/sprite_shapes.h"

namespace bw {

// One world of the level map: its levels are the scenes whose names start with `prefix`.
struct MapWorld {
    std::string prefix = "A";  // one letter
    int levelCount = 0;        // levels in the world
    // The pictures at the strip's two ends.
    std::vector<SpriteShape> endPictures{SpriteShape::Circle, SpriteShape::Star};
    // Boss looks for the story cutscenes (two slots).
    std::vector<TemplateRef> bossLooks{TemplateRef{}, TemplateRef{}};
    SpriteShape bossHeadSprite = SpriteShape::Circle;
};

// The asset record of the worlds (records/mapLayout.json).
struct MapLayout {
    std::vector<MapWorld> worlds;
};

}  // namespace bw
