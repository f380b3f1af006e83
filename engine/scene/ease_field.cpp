/*
 * Converts an ease to and from its name in scene data; anything but a known name is reported to
 * the load context and leaves the field as it was.
 */
#include "engine/scene/ease_field.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/load_context.h"

namespace bw {

void FieldCodec<Ease>::read(Ease& out, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) return ctx.fail("expected the name of an ease, such as \"OutQuad\"");
    if (auto e = easeFromName(j.get<std::string>())) {
        out = *e;
        return;
    }
    ctx.fail("unknown ease \"" + j.get<std::string>() + "\"");
}

Json FieldCodec<Ease>::write(Ease e) {
    return std::string(easeName(e));
}

}  // namespace bw
