#pragma once

#include <string>
#include <vector>

#include "engine/render/shape_description.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/math.h"

namespace bw {

// What a thing in a level is to the player, as colour-blind mode tells them apart.
enum class MarkRole { Enemy, Hostage, Hazard, Pickup };

// One role's look in colour-blind mode: its body colour and the shape floating over it.
struct RoleLook {
    MarkRole role = MarkRole::Enemy;
    glm::vec4 colour{1};  // RGBA 0 to 1
    ShapeDesc shape;
};

// The colours chosen to stay apart under protanopia, deuteranopia and tritanopia (a record).
struct ColourBlindPalette {
    static constexpr const char* kRecord = "colourBlindPalette";

    std::vector<RoleLook> roles;

    // Null when the palette has no look for `role`.
    const RoleLook* look(MarkRole role) const;
};

}  // namespace bw

BW_ENUM_NAMES(bw::MarkRole, {bw::MarkRole::Enemy, "Enemy"}, {bw::MarkRole::Hostage, "Hostage"},
              {bw::MarkRole::Hazard, "Hazard"}, {bw::MarkRole::Pickup, "Pickup"});
