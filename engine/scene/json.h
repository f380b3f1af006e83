#pragma once

#include <nlohmann/json.hpp>

namespace bw {

// Objects keep their keys in the order written, so data files list fields in declaration order.
using Json = nlohmann::ordered_json;

}  // namespace bw
