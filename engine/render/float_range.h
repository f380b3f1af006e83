#pragma once

#include "engine/scene/field_codec_fwd.h"

namespace bw {

class Random;

// A value picked between two bounds each time; scene data writes one number or [min, max].
struct FloatRange {
    float min = 1;
    float max = 1;
    float pick(Random& random) const;
};

template <>
struct FieldCodec<FloatRange> {
    static void read(FloatRange& out, const Json& j, LoadContext& ctx);
    static Json write(const FloatRange& r);
};

}  // namespace bw
