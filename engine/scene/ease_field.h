/*
 * Converts eases to and from their names; a value that is not a string, or a name the look-up does
 * not know, fails the context and leaves the target unchanged.
 */
#pragma once

#include "engine/scene/field_codec.h"
#include "engine/time/ease.h"

namespace bw {

// Eases in scene data are written by name ("InOutQuad").
template <>
struct FieldCodec<Ease> {
    static void read(Ease& out, const Json& j, LoadContext& ctx) {
        if (!j.is_string()) return ctx.fail("expected the name of an ease, such as \"OutQuad\"");
        if (auto e = easeFromName(j.get<std::string>())) {
            out = *e;
            return;
        }
        ctx.fail("unknown ease \"" + j.get<std::string>() + "\"");
    }
    static Json write(Ease e) { return std::string(easeName(e)); }
};

}  // namespace bw
