#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/json.h"

namespace bw {

// Content files are part of the build; one larger than this is a mistake and is refused unread.
inline constexpr std::uintmax_t kMaxContentFileBytes = 16 * 1024 * 1024;
// Arrays and objects inside one another; deeper data is refused before it is parsed, so nothing
// that walks it (the loader, dump(), copies) can run out of stack.
inline constexpr int kMaxJsonNesting = 64;

// A whole file parsed as JSON; nullopt when it cannot be read or is not JSON, with `error` saying
// which ("cannot be read", "is 20000000 bytes, over ...", "malformed JSON: ...", "nests ...").
[[nodiscard]] std::optional<Json> readJsonFile(const std::filesystem::path& file,
                                               std::string& error);
// The same checks on text already in memory.
[[nodiscard]] std::optional<Json> parseJsonText(std::string_view text, std::string& error);

}  // namespace bw
