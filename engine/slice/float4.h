#pragma once

#include <cstdint>
#include <cstring>

namespace bw {

// Four lanes in one register where the target has them (SSE, NEON); GCC and Clang lower them to
// scalar code elsewhere. Comparisons give Int4 masks, and `mask ? a : b` picks per lane.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));

inline Float4 load4(const float* f) {
    Float4 v;
    std::memcpy(&v, f, sizeof v);
    return v;
}

}  // namespace bw
