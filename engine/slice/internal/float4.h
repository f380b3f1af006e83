#pragma once

#include <cstdint>
#include <cstring>

namespace bw {

// Four lanes in one register where the target has them (SSE, NEON); GCC and Clang lower them to
// scalar code elsewhere. Comparisons give Int4 masks, and `mask ? a : b` picks per lane.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));
using UInt4 = uint32_t __attribute__((vector_size(16)));
// Eight lanes where AVX2 has them, two and two where a pair is all there is.
using Float8 = float __attribute__((vector_size(32)));
using Int8 = int32_t __attribute__((vector_size(32)));
using UInt8 = uint32_t __attribute__((vector_size(32)));
using Float2 = float __attribute__((vector_size(8)));
using Double2 = double __attribute__((vector_size(16)));

// The slicer's hottest passes are also built for AVX2 and picked when the program loads, where
// the CPU has it, as glibc picks its memcpy: three-operand forms need no register copies, and
// loops of plain arrays get eight lanes. Without FMA, so a cut gives the same bits on every CPU.
// BW_WIDE_PASS builds one source twice. A pass that takes eight lanes with AVX2 and four without
// is a template built in two versions, which the loader picks between the same way:
//   #if BW_HAS_AVX2_VERSION
//   BW_AVX2_VERSION void pass() { passIn<Float8>(); }
//   #endif
//   BW_DEFAULT_VERSION void pass() { passIn<Float4>(); }
// clang takes a function as multiversioned only when its first declaration says so; its builds
// (the fuzz preset) use the plain versions.
#if defined(__x86_64__) && defined(__GLIBC__) && !defined(__clang__)
#define BW_WIDE_PASS [[gnu::target_clones("avx2", "default")]]
#define BW_HAS_AVX2_VERSION 1
#define BW_AVX2_VERSION [[gnu::target("avx2")]]
#define BW_DEFAULT_VERSION [[gnu::target("default")]]
#else
#define BW_WIDE_PASS
#define BW_HAS_AVX2_VERSION 0
#define BW_DEFAULT_VERSION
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
