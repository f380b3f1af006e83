#pragma once

#include <vector>

#include "engine/scene/enum_names.h"
#include "engine/ui/ui_mesh.h"

namespace bw {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where the fill starts: Left/Right for horizontal, Bottom/Top for vertical, and the starting
// edge's middle for radial fills.
enum class FillOrigin { Left, Right, Bottom, Top };

struct FillSettings {
    FillMethod method = FillMethod::None;
    float amount = 1;  // 0..1
    FillOrigin origin = FillOrigin::Left;
    bool clockwise = true;  // radial only
};

// The parts of `polygons` (lying in `rect`) that the fill shows.
std::vector<UiPolygon> applyFill(const std::vector<UiPolygon>& polygons, const UiRectF& rect,
                                 const FillSettings& fill);

}  // namespace bw

BW_ENUM_NAMES(bw::FillMethod, {bw::FillMethod::None, "None"},
              {bw::FillMethod::Horizontal, "Horizontal"}, {bw::FillMethod::Vertical, "Vertical"},
              {bw::FillMethod::Radial360, "Radial360"});
BW_ENUM_NAMES(bw::FillOrigin, {bw::FillOrigin::Left, "Left"}, {bw::FillOrigin::Right, "Right"},
              {bw::FillOrigin::Bottom, "Bottom"}, {bw::FillOrigin::Top, "Top"});
