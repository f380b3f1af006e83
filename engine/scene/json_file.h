#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/scene/json.h"

namespace bw {

// A whole file parsed as JSON; nullopt when it cannot be read or is not JSON, with `error` saying
// which ("cannot be read", "malformed JSON: ...").
[[nodiscard]] std::optional<Json> readJsonFile(const std::filesystem::path& file,
                                               std::string& error);

}  // namespace bw
