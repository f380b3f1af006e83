/*
 * Picks a value between two bounds and converts the pair from and to JSON.
 */
#include "engine/render/float_range.h"

#include "engine/scene/field_codec.h"
#include "engine/time/random.h"

namespace bw {

float FloatRange::pick(Random& random) const {
    // Equal bounds take nothing from the random sequence.
    return min == max ? min : random.range(min, max);
}

void FieldCodec<FloatRange>::read(FloatRange& out, const Json& j, LoadContext& ctx) {
    if (j.is_number()) {
        out.min = out.max = j.get<float>();
        return;
    }
    if (!j.is_array() || j.size() != 2) return ctx.fail("expected a number or [min, max]");
    // Read aside first, so a failed read leaves `out` as it was.
    float bounds[2];
    if (codec::readFloats(j, bounds, 2, ctx)) out = {bounds[0], bounds[1]};
}

Json FieldCodec<FloatRange>::write(const FloatRange& r) {
    if (r.min == r.max) return r.min;
    return Json::array({r.min, r.max});
}

}  // namespace bw
