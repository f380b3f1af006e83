#pragma once

// Only the declarations: headers name Json, and the .cpp files that build or read values include
// <nlohmann/json.hpp> themselves, since the whole library costs every file that parses it.
#include <nlohmann/json_fwd.hpp>

namespace bw {

// Objects keep their keys in the order written, so data files list fields in declaration order.
using Json = nlohmann::ordered_json;

}  // namespace bw
