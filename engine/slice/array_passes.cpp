#include "engine/slice/array_passes.h"

#include <algorithm>
#include <iterator>

#include "engine/slice/float4.h"

namespace bw {

namespace {

// Indices read with a shift added, so vector::insert writes a moved range in one pass, with no
// zero-filling first.
struct ShiftedIndex {
    using iterator_category = std::random_access_iterator_tag;
    using value_type = uint32_t;
    using difference_type = ptrdiff_t;
    using pointer = const uint32_t*;
    using reference = uint32_t;

    const uint32_t* at;
    uint32_t shift;

    uint32_t operator*() const { return *at + shift; }
    ShiftedIndex& operator++() {
        ++at;
        return *this;
    }
    ShiftedIndex operator++(int) {
        ShiftedIndex before = *this;
        ++at;
        return before;
    }
    ShiftedIndex& operator--() {
        --at;
        return *this;
    }
    ShiftedIndex& operator+=(difference_type n) {
        at += n;
        return *this;
    }
    difference_type operator-(const ShiftedIndex& other) const { return at - other.at; }
    bool operator==(const ShiftedIndex& other) const { return at == other.at; }
};

}  // namespace

// Four vertices at a time fill three registers (x y z x, y z x y, z x y z), whose terms are
// regrouped and summed in the order of the scalar dot; the rest one by one, to the same bits.
BW_WIDE_PASS void measureDistances(const std::vector<glm::vec3>& positions, const glm::vec3& n,
                                   const glm::vec3& origin, float* distances, glm::vec3& lo,
                                   glm::vec3& hi) {
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float));
    const float* f = &positions[0].x;  // glm::vec3 is three packed floats
    const size_t count = positions.size(), blocks = count / 4;
    lo = hi = positions[0];
    if (blocks > 0) {
        const Float4 o[3] = {{origin.x, origin.y, origin.z, origin.x},
                             {origin.y, origin.z, origin.x, origin.y},
                             {origin.z, origin.x, origin.y, origin.z}};
        const Float4 m[3] = {{n.x, n.y, n.z, n.x}, {n.y, n.z, n.x, n.y}, {n.z, n.x, n.y, n.z}};
        Float4 l[3], h[3];
        for (int r = 0; r < 3; ++r) l[r] = h[r] = load4<Float4>(f + 4 * r);
        for (size_t b = 0; b < blocks; ++b, f += 12, distances += 4) {
            Float4 d[3];
            for (int r = 0; r < 3; ++r) {
                const Float4 v = load4<Float4>(f + 4 * r);
                l[r] = v < l[r] ? v : l[r];
                h[r] = v > h[r] ? v : h[r];
                d[r] = (v - o[r]) * m[r];
            }
            // The x, y and z terms of the four vertices, summed in the order of the scalar dot.
            const Float4 x = __builtin_shufflevector(
                __builtin_shufflevector(d[0], d[1], 0, 3, 6, 7), d[2], 0, 1, 2, 5);
            const Float4 y = __builtin_shufflevector(
                __builtin_shufflevector(d[0], d[1], 1, 4, 7, 7), d[2], 0, 1, 2, 6);
            const Float4 z = __builtin_shufflevector(
                __builtin_shufflevector(d[0], d[1], 2, 5, 5, 5), d[2], 0, 1, 4, 7);
            store4(distances, x + y + z);
        }
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k) {
                const int axis = (4 * r + k) % 3;
                lo[axis] = std::min(lo[axis], l[r][k]);
                hi[axis] = std::max(hi[axis], h[r][k]);
            }
    }
    for (size_t v = 4 * blocks; v < count; ++v, ++distances) {
        const glm::vec3 p = positions[v];
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        *distances = glm::dot(n, p - origin);
    }
}

BW_WIDE_PASS void appendShifted(std::vector<uint32_t>& to, const uint32_t* from,
                                const uint32_t* end, uint32_t shift) {
    to.insert(to.end(), ShiftedIndex{from, shift}, ShiftedIndex{end, shift});
}

}  // namespace bw
