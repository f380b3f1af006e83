#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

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

// Given each vertex's place among `count` vertices.
BlockMove moveOfBlock(const uint32_t* indices, const uint32_t* place, uint32_t count);

// Appends [from, end) with `shift` added to each index, in one pass.
void appendShifted(std::vector<uint32_t>& to, const uint32_t* from, const uint32_t* end,
                   uint32_t shift);

}  // namespace bw
