#pragma once

#include "engine/scene/json.h"

namespace bw {

class LoadContext;

// Reads and writes one field type as JSON. Reads report problems to the context and leave the field
// unchanged. A type's header declares its specialization here and defines it in its .cpp; the
// codecs of numbers, strings, vectors, lists, enums, references and registered structs are in
// field_codec.h, which only .cpp files include.
template <class T, class Enable = void>
struct FieldCodec;

}  // namespace bw
