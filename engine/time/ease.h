#pragma once

#include <optional>
#include <string_view>

namespace bw {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for progress `t` in [0, 1]; exactly 0 at t <= 0 and 1 at t >= 1 for every ease
// (Back and Elastic leave [0, 1] in between).
float ease(Ease e, float t);

// Scene data names eases as written in the enum: "Linear", "InOutQuad", "OutBack".
std::string_view easeName(Ease e);
[[nodiscard]] std::optional<Ease> easeFromName(std::string_view name);

}  // namespace bw
