#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/scene/field_codec.h"

namespace bw::animdata {

// Reads `json[key]` into `out` when present, with the key on the error path.
template <class T>
void readOptional(const Json& json, const char* key, T& out, LoadContext& ctx) {
    if (!json.contains(key)) return;
    JsonPathScope at(ctx, std::string(key));
    FieldCodec<T>::read(out, json[key], ctx);
}

// Typos in data should fail loudly rather than be ignored.
inline void rejectUnknownKeys(const Json& json, std::initializer_list<std::string_view> known,
                              LoadContext& ctx) {
    for (const auto& [key, value] : json.items()) {
        bool found = false;
        for (std::string_view k : known) found = found || k == key;
        if (found) continue;
        JsonPathScope at(ctx, key);
        ctx.fail("unknown setting \"" + key + "\"");
    }
}

}  // namespace bw::animdata
