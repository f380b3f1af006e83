#pragma once

#include <cstdint>

namespace bw {

struct EngineOptions;

// A fingerprint of everything a run plays from: every file of the content folder and of its
// overlay, by path and bytes. A recorded run replays the same only on content of the same hash.
// A file that cannot be read counts by its name alone.
uint64_t contentHash(const EngineOptions& options);

}  // namespace bw
