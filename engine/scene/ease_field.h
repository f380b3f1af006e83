#pragma once

#include "engine/scene/field_codec_fwd.h"
#include "engine/time/ease.h"

namespace bw {

// Eases in scene data are written by name ("InOutQuad").
template <>
struct FieldCodec<Ease> {
    static void read(Ease& out, const Json& j, LoadContext& ctx);
    static Json write(Ease e);
};

}  // namespace bw
