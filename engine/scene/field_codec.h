#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/field_codec_ops.h"

namespace bw {

// The codecs of every field type as Json values, for the .cpp files that read and write fields
// themselves (directly or through field_serializer.h) and for those that register a field whose
// type has a FieldCodec of its own; headers include field_codec_fwd.h instead.

namespace codec {
void readStruct(void* instance, const TypeInfo& type, const Json& j, LoadContext& ctx);
Json writeStruct(const void* instance, const TypeInfo& type);
const TypeInfo* structType(std::type_index type, LoadContext* ctx);
}  // namespace codec

// Every type but those with a FieldCodec of their own: numbers, strings, vectors, rotations,
// enums, lists, references, and plain structs registered with BW_REFLECT written as objects of
// their fields.
template <class T, class Enable>
struct FieldCodec {
    using General = void;
    static void read(T& out, const Json& j, LoadContext& ctx) { readField<T>(&out, j, ctx); }
    static Json write(const T& v) {
        Json out;
        writeField<T>(&v, out);
        return out;
    }
};

template <class T>
struct OwnCodecWriter {
    static void write(const T& v, Json& out) { out = FieldCodec<T>::write(v); }
};

}  // namespace bw
