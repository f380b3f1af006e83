#pragma once

// Only the declarations: headers name Json, and the .cpp files that build or read values include
// <nlohmann/json.hpp> themselves. Parsing the whole library adds about 0.9 s to each sanitized
// compile (1.25 s for a file holding only that include, 0.37 s with json_fwd.hpp and the standard
// headers around it).
#include <nlohmann/json_fwd.hpp>

namespace bw {

// Objects keep their keys in the order written, so data files list fields in declaration order.
using Json = nlohmann::ordered_json;

}  // namespace bw
