#pragma once

#include <cstdint>
#include <cstring>

namespace bw {

// Four lanes in one register where the target has them (SSE, NEON); GCC and Clang lower them to
// scalar code elsewhere. Comparisons give Int4 masks, and `mask ? a : b` picks per lane.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));
using UInt4 = uint32_t __attribute__((vector_size(16)));

// The slicer's hottest passes are also built for AVX2 and picked when the program loads, where
// the CPU has it, as glibc picks its memcpy: three-operand forms need no register copies, and
// loops of plain arrays get eight lanes. Without FMA, so a cut gives the same bits on every CPU.
#if defined(__x86_64__) && defined(__GLIBC__)
#define BW_WIDE_PASS [[gnu::target_clones("avx2", "default")]]
#else
#define BW_WIDE_PASS
#endif

// Unaligned loads and stores.
template <class Lanes, class Scalar>
Lanes load4(const Scalar* from) {
    Lanes v;
    std::memcpy(&v, from, sizeof v);
    return v;
}
template <class Lanes, class Scalar>
void store4(Scalar* to, const Lanes& v) {
    std::memcpy(to, &v, sizeof v);
}

// Whether any lane of a mask is set, in two 64-bit halves rather than lane by lane.
inline bool anyLane(const Int4& mask) {
    uint64_t halves[2];
    std::memcpy(halves, &mask, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

}  // namespace bw
