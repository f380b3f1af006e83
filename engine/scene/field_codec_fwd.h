#pragma once

#include "engine/scene/json.h"

namespace bw {

class LoadContext;

// Reads and writes one field type as JSON. Reads report problems to the context and leave the field
// unchanged. A type's header declares its specialization here and defines it in its .cpp; every
// other field type is read and written by field_codec_ops.h, and field_codec.h gives them all as
// Json values to the .cpp files that need those.
template <class T, class Enable = void>
struct FieldCodec;

}  // namespace bw
