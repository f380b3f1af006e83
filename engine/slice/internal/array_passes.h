#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <vector>

#include "engine/slice/internal/float4.h"

namespace bw {

// The slicer's passes over whole mesh arrays, four lanes at a time, or eight where AVX2 has them.

// A vertex's place in the halves: its half in the top bit (set: above), its index there below.
inline constexpr uint32_t kAboveBit = 1u << 31;
inline constexpr uint32_t kIndexBits = kAboveBit - 1;

// Which build of a pass runs: the widest this CPU has, or the four-lane one that CPUs without
// AVX2 run (so it can be checked on any machine).
enum class PassLanes { widest, four };

// The bounds of the positions, and each one's signed distance dot(n, p - origin).
void measureDistances(const std::vector<glm::vec3>& positions, const glm::vec3& n,
                      const glm::vec3& origin, float* distances, glm::vec3& lo, glm::vec3& hi,
                      PassLanes lanes = PassLanes::widest);

// Where the side changes along the mesh's vertex order: each run of vertices on one side moves
// to its half (1: above) in one block copy per attribute.
struct VertexRun {
    uint32_t begin;
    int half;
};

// Gives each of `count` vertices its place from its distance (above: farther than `tol` along the
// normal) and appends the runs, the first at vertex 0; returns how many lie above, and sets
// `below` when any lies farther than `tol` below.
uint32_t placeVertices(const float* distances, uint32_t count, float tol, uint32_t* place,
                       std::vector<VertexRun>& runs, bool& below,
                       PassLanes lanes = PassLanes::widest);

// Sixteen triangles: twelve registers of four indices, or six of eight.
inline constexpr size_t kBlockIndices = 48;
// The half of a block that does not lie in one run of vertices on one side.
inline constexpr uint32_t kMixedBlock = ~0u;

// How a block of triangles moves to the halves.
struct BlockMove {
    bool inRange = false;         // every index names a vertex
    uint32_t half = kMixedBlock;  // when the block lies in one run of vertices on one side: its bit
    uint32_t shift = 0;           // ... and what the indices gain in that half
};

// Indices below this convert to float exactly, where SSE2 has its minimum and maximum.
inline constexpr uint32_t kExactIndices = 1u << 24;
// The indices moveOfBlock() tests by their range: those below the vertex count, when that is
// below kExactIndices (else none, and every triangle is tested alone).
inline float rangeLimit(uint32_t count) {
    return count < kExactIndices ? float(count) : 0.0f;
}

// Registers of four or eight indices, and the same lanes in float.
template <size_t kLanes>
struct IndexLanes;
template <>
struct IndexLanes<4> {
    using Ints = Int4;
    using Floats = Float4;
};
template <>
struct IndexLanes<8> {
    using Ints = Int8;
    using Floats = Float8;
};

// Given each vertex's place, and rangeLimit() of their count; `kLanes` (4 or 8) indices to a
// register, as wide as the target's registers: wider ones are split lane by lane. Inline:
// returned from a call, the struct goes through the stack in pieces and is read back whole,
// which stalls store forwarding on every block.
template <size_t kLanes>
[[gnu::always_inline]] inline BlockMove moveOfBlock(const uint32_t* indices, const uint32_t* place,
                                                    float limit) {
    using Ints = typename IndexLanes<kLanes>::Ints;
    using Floats = typename IndexLanes<kLanes>::Floats;
    // Loaded in place: a call returning eight lanes would pass them differently by target.
    Ints v;
    std::memcpy(&v, indices, sizeof v);
    Floats lo = __builtin_convertvector(v, Floats), hi = lo;
    for (size_t k = kLanes; k < kBlockIndices; k += kLanes) {
        std::memcpy(&v, indices + k, sizeof v);
        const Floats f = __builtin_convertvector(v, Floats);
        lo = lo < f ? lo : f;  // in this order SSE2 keeps them in place, with no copies
        hi = hi > f ? hi : f;
    }
    Float4 least, most;
    if constexpr (kLanes == 8) {
        const Float4 lo4 = __builtin_shufflevector(lo, lo, 4, 5, 6, 7);
        const Float4 hi4 = __builtin_shufflevector(hi, hi, 4, 5, 6, 7);
        least = __builtin_shufflevector(lo, lo, 0, 1, 2, 3);
        most = __builtin_shufflevector(hi, hi, 0, 1, 2, 3);
        least = lo4 < least ? lo4 : least;
        most = hi4 > most ? hi4 : most;
    } else {
        least = lo;
        most = hi;
    }
    // Both reduced at once, the greatest negated: the least ends in lane 0, the greatest in 2.
    const Float4 far = -most;
    Float4 m = __builtin_shufflevector(least, far, 0, 1, 4, 5);
    Float4 n = __builtin_shufflevector(least, far, 2, 3, 6, 7);
    m = n < m ? n : m;
    n = __builtin_shufflevector(m, m, 1, 0, 3, 2);
    m = n < m ? n : m;
    const float first = m[0], last = -m[2];
    BlockMove move;
    // Negative: past 2^31. Rounded values fall past the limit, which is below 2^24.
    if (first < 0 || last >= limit) return move;
    move.inRange = true;
    const auto a = uint32_t(first), b = uint32_t(last);
    const uint32_t from = place[a], to = place[b];
    // One side, and as many places apart as indices: nothing of the other side in between.
    if ((from ^ to) >= kAboveBit || to - from != b - a) return move;
    move.half = from & kAboveBit;
    move.shift = (from & kIndexBits) - a;
    return move;
}

// Appends [from, end) with `shift` added to each index, in one pass.
void appendShifted(std::vector<uint32_t>& to, const uint32_t* from, const uint32_t* end,
                   uint32_t shift);

}  // namespace bw
