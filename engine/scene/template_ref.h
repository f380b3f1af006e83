#pragma once

#include <string>

#include "engine/scene/field_codec_fwd.h"

namespace bw {

// A template named in scene data ("rockToThrow"); instantiate it through the engine.
struct TemplateRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
};

template <>
struct FieldCodec<TemplateRef> {
    static void read(TemplateRef& out, const Json& j, LoadContext& ctx);
    static Json write(const TemplateRef& t);
};

}  // namespace bw
