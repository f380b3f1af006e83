#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/field_codec.h"
#include "engine/scene/json_file.h"

namespace bw {

// Saves and reads a registered struct's fields by name, in declaration order, as compact JSON —
// the form of the game's data files.
template <class T>
std::string serializeFields(const T& value) {
    return FieldCodec<T>::write(value).dump();
}

// Reads what `text` holds into `out`; fields the text lacks keep their values and fields the type
// lacks are skipped (files written by other versions). False, with the problems in `errors`, when
// the text is not JSON or a value has the wrong form.
template <class T>
bool deserializeFields(const std::string& text, T& out, const std::string& file,
                       std::vector<LoadError>* errors = nullptr) {
    LoadContext ctx(nullptr, file);
    ctx.setSkipUnknownFields(true);
    std::string error;
    const std::optional<Json> j = parseJsonText(text, error);
    if (!j)
        ctx.fail(error);
    else
        FieldCodec<T>::read(out, *j, ctx);
    if (errors) *errors = ctx.errors();
    return !ctx.failed();
}

}  // namespace bw
