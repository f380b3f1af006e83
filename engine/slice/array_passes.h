#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/slice/float4.h"

namespace bw {

// The slicer's passes over whole mesh arrays, four lanes at a time.

// A vertex's place in the halves: its half in the top bit (set: above), its index there below.
inline constexpr uint32_t kAboveBit = 1u << 31;
inline constexpr uint32_t kIndexBits = kAboveBit - 1;

// The bounds of the positions, and each one's signed distance dot(n, p - origin).
void measureDistances(const std::vector<glm::vec3>& positions, const glm::vec3& n,
                      const glm::vec3& origin, float* distances, glm::vec3& lo, glm::vec3& hi);

// Sixteen triangles, in twelve registers of indices.
inline constexpr size_t kBlockIndices = 48;
// The half of a block that does not lie in one run of vertices on one side.
inline constexpr uint32_t kMixedBlock = ~0u;

// How a block of triangles moves to the halves.
struct BlockMove {
    bool inRange = false;         // every index names a vertex
    uint32_t half = kMixedBlock;  // when the block lies in one run of vertices on one side: its bit
    uint32_t shift = 0;           // ... and what the indices gain in that half
};

// Given each vertex's place among `count` vertices. Inline: returned from a call, the struct
// goes through the stack in pieces and is read back whole, which stalls store forwarding on
// every block.
inline BlockMove moveOfBlock(const uint32_t* indices, const uint32_t* place, uint32_t count) {
    // Indices up to here convert to float exactly, where SSE2 has its minimum and maximum.
    constexpr uint32_t kExactIndices = 1u << 24;
    Float4 lo = __builtin_convertvector(load4<Int4>(indices), Float4), hi = lo;
    for (size_t k = 4; k < kBlockIndices; k += 4) {
        const Float4 v = __builtin_convertvector(load4<Int4>(indices + k), Float4);
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    const float first = std::min({lo[0], lo[1], lo[2], lo[3]});
    const float last = std::max({hi[0], hi[1], hi[2], hi[3]});
    BlockMove move;
    // Negative: past 2^31. Rounded values fall past the count, which is below 2^24.
    if (first < 0 || last >= float(count) || count >= kExactIndices) return move;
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
