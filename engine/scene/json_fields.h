#pragma once

#include <string_view>

#include "engine/scene/json.h"

namespace bw {

// Reads a field of scene data someone may have damaged: a missing key, a value of another kind or
// a node that is not an object gives the fallback, never an exception.
std::string_view textField(const Json& node, std::string_view key);
float numberField(const Json& node, std::string_view key, float fallback = 0);
// Element `index` of an array of numbers, or the fallback.
float numberAt(const Json& array, size_t index, float fallback = 0);

}  // namespace bw
