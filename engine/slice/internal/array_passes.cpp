#include "engine/slice/internal/array_passes.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "engine/slice/internal/float4.h"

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

// Four vertices fill three registers of four lanes (x y z x, y z x y, z x y z). With AVX2 two
// such groups sit side by side in eight lanes, so that every shuffle stays within its group's
// half: one shuffle for both groups, where one across the halves would cost more.

template <class Lanes>
constexpr int kGroups = int(sizeof(Lanes) / sizeof(Float4));

// Lanes a b c d of a four-lane shuffle of (p, q), in every group. Results go out through a
// reference: returned by value, an eight-lane vector has another ABI where AVX is off.
template <int A, int B, int C, int D, class Lanes>
[[gnu::always_inline]] inline void inGroups(Lanes& out, const Lanes& p, const Lanes& q) {
    constexpr auto lane = [](int k, int group) {
        return k < 4 ? k + 4 * group : k + 4 * (kGroups<Lanes> - 1) + 4 * group;
    };
    if constexpr (kGroups<Lanes> == 1)
        out = __builtin_shufflevector(p, q, lane(A, 0), lane(B, 0), lane(C, 0), lane(D, 0));
    else
        out = __builtin_shufflevector(p, q, lane(A, 0), lane(B, 0), lane(C, 0), lane(D, 0),
                                      lane(A, 1), lane(B, 1), lane(C, 1), lane(D, 1));
}

// The four floats at `f` of each group, the groups twelve floats apart.
template <class Lanes>
[[gnu::always_inline]] inline void loadGroups(Lanes& v, const float* f) {
    if constexpr (kGroups<Lanes> == 1)
        v = load4<Float4>(f);
    else
        v = __builtin_shufflevector(load4<Float4>(f), load4<Float4>(f + 12), 0, 1, 2, 3, 4, 5, 6,
                                    7);
}

// Each register's terms are regrouped and summed in the order of the scalar dot; the vertices
// past the last whole block one by one, to the same bits.
template <class Lanes>
[[gnu::always_inline]] inline void measureInGroups(const std::vector<glm::vec3>& positions,
                                                   const glm::vec3& n, const glm::vec3& origin,
                                                   float* distances, glm::vec3& lo, glm::vec3& hi) {
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float));
    constexpr int kLanes = 4 * kGroups<Lanes>;
    const float* f = &positions[0].x;  // glm::vec3 is three packed floats
    const size_t count = positions.size(), blocks = count / kLanes;
    lo = hi = positions[0];
    if (blocks > 0) {
        // By axis in plain arrays: glm's vec3 subscript branches on the axis.
        const float originAt[3] = {origin.x, origin.y, origin.z}, normalAt[3] = {n.x, n.y, n.z};
        float loAt[3] = {lo.x, lo.y, lo.z}, hiAt[3] = {hi.x, hi.y, hi.z};
        Lanes o[3], m[3], l[3], h[3];
        for (int r = 0; r < 3; ++r) {
            for (int k = 0; k < kLanes; ++k) {
                const int axis = (4 * r + k % 4) % 3;
                o[r][k] = originAt[axis];
                m[r][k] = normalAt[axis];
            }
            loadGroups(l[r], f + 4 * r);
            h[r] = l[r];
        }
        for (size_t b = 0; b < blocks; ++b, f += 3 * kLanes, distances += kLanes) {
            Lanes d[3];
            for (int r = 0; r < 3; ++r) {
                Lanes v;
                loadGroups(v, f + 4 * r);
                l[r] = v < l[r] ? v : l[r];
                h[r] = v > h[r] ? v : h[r];
                d[r] = (v - o[r]) * m[r];
            }
            // The x, y and z terms of each group's four vertices.
            Lanes x, y, z;
            inGroups<0, 3, 6, 7>(x, d[0], d[1]);
            inGroups<0, 1, 2, 5>(x, x, d[2]);
            inGroups<1, 4, 7, 7>(y, d[0], d[1]);
            inGroups<0, 1, 2, 6>(y, y, d[2]);
            inGroups<2, 5, 5, 5>(z, d[0], d[1]);
            inGroups<0, 1, 4, 7>(z, z, d[2]);
            const Lanes sum = x + y + z;
            std::memcpy(distances, &sum, sizeof sum);
        }
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < kLanes; ++k) {
                const int axis = (4 * r + k % 4) % 3;
                loAt[axis] = std::min(loAt[axis], l[r][k]);
                hiAt[axis] = std::max(hiAt[axis], h[r][k]);
            }
        lo = {loAt[0], loAt[1], loAt[2]};
        hi = {hiAt[0], hiAt[1], hiAt[2]};
    }
    for (size_t v = kLanes * blocks; v < count; ++v, ++distances) {
        const glm::vec3 p = positions[v];
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        *distances = glm::dot(n, p - origin);
    }
}

void measureInFourLanes(const std::vector<glm::vec3>& positions, const glm::vec3& n,
                        const glm::vec3& origin, float* distances, glm::vec3& lo, glm::vec3& hi) {
    measureInGroups<Float4>(positions, n, origin, distances, lo, hi);
}
#if BW_HAS_AVX2_VERSION
BW_AVX2_VERSION void measureIn(const std::vector<glm::vec3>& positions, const glm::vec3& n,
                               const glm::vec3& origin, float* distances, glm::vec3& lo,
                               glm::vec3& hi) {
    measureInGroups<Float8>(positions, n, origin, distances, lo, hi);
}
#endif
BW_DEFAULT_VERSION void measureIn(const std::vector<glm::vec3>& positions, const glm::vec3& n,
                                  const glm::vec3& origin, float* distances, glm::vec3& lo,
                                  glm::vec3& hi) {
    measureInFourLanes(positions, n, origin, distances, lo, hi);
}

// Whether any lane of a mask is set.
template <class Mask>
[[gnu::always_inline]] inline bool anyOf(const Mask& mask) {
    if constexpr (sizeof(Mask) == sizeof(Int4)) {
        return anyLane(mask);
    } else {
        return anyLane(__builtin_shufflevector(mask, mask, 0, 1, 2, 3) |
                       __builtin_shufflevector(mask, mask, 4, 5, 6, 7));
    }
}

// Runs are long on a surface, so most blocks of four continue the run before them: they are
// placed in a row, with no chain through the count, and only the blocks where the side changes
// go vertex by vertex.
template <class Lanes>
[[gnu::always_inline]] inline uint32_t placeVerticesIn(const float* distances, uint32_t count,
                                                       float tol, uint32_t* place,
                                                       std::vector<VertexRun>& runs, bool& below) {
    using Places = std::conditional_t<sizeof(Lanes) == sizeof(Float4), UInt4, UInt8>;
    constexpr auto kLanes = uint32_t(sizeof(Lanes) / sizeof(float));
    uint32_t aboveCount = 0;  // so far; the rest so far are below
    bool lastAbove = distances[0] > tol;
    runs.push_back({0, lastAbove ? 1 : 0});
    auto place1 = [&](uint32_t v) {
        const bool isAbove = distances[v] > tol;
        place[v] = isAbove ? aboveCount | kAboveBit : v - aboveCount;
        aboveCount += isAbove;
        if (isAbove != lastAbove) {
            runs.push_back({v, isAbove ? 1 : 0});
            lastAbove = isAbove;
        }
    };
    const Lanes up = Lanes{} + tol;
    Places steps;
    for (uint32_t k = 0; k < kLanes; ++k) steps[k] = k;
    Lanes low = Lanes{} + FLT_MAX;
    Float4 low4 = Float4{} + FLT_MAX;
    const uint32_t blocksEnd = count / 4 * 4;
    for (uint32_t at = 0; at < blocksEnd; at += 4) {
        const uint32_t start = at;
        const uint32_t first = lastAbove ? aboveCount | kAboveBit : at - aboveCount;
        Places places = steps + first;
        // One loop per side, so that a block is tested with one comparison.
        auto continueRun = [&](auto onAbove) {
            for (; at + kLanes <= blocksEnd; at += kLanes) {
                Lanes d;
                std::memcpy(&d, distances + at, sizeof d);
                low = d < low ? d : low;
                if (anyOf(onAbove ? ~(d > up) : d > up)) break;
                std::memcpy(place + at, &places, sizeof places);
                places += kLanes;
            }
        };
        if (lastAbove)
            continueRun(std::true_type{});
        else
            continueRun(std::false_type{});
        if constexpr (kLanes > 4) {
            // The block of four the wide step stopped at may still continue the run.
            if (at < blocksEnd) {
                const Float4 d = load4<Float4>(distances + at);
                low4 = d < low4 ? d : low4;
                if (!anyLane((d > tol) ^ (Int4{} - int32_t(lastAbove)))) {
                    store4(place + at, UInt4{0, 1, 2, 3} + (first + at - start));
                    at += 4;
                }
            }
        }
        if (lastAbove) aboveCount += at - start;
        if (at == blocksEnd) break;
        for (uint32_t v = at; v < at + 4; ++v) place1(v);
    }
    float lowest = FLT_MAX;
    for (uint32_t k = 0; k < kLanes; ++k) lowest = low[k] < lowest ? low[k] : lowest;
    for (int k = 0; k < 4; ++k) lowest = low4[k] < lowest ? low4[k] : lowest;
    below = lowest < -tol;
    for (uint32_t v = blocksEnd; v < count; ++v) {
        below |= distances[v] < -tol;
        place1(v);
    }
    return aboveCount;
}

uint32_t placeInFourLanes(const float* distances, uint32_t count, float tol, uint32_t* place,
                          std::vector<VertexRun>& runs, bool& below) {
    return placeVerticesIn<Float4>(distances, count, tol, place, runs, below);
}
#if BW_HAS_AVX2_VERSION
BW_AVX2_VERSION uint32_t placeIn(const float* distances, uint32_t count, float tol, uint32_t* place,
                                 std::vector<VertexRun>& runs, bool& below) {
    return placeVerticesIn<Float8>(distances, count, tol, place, runs, below);
}
#endif
BW_DEFAULT_VERSION uint32_t placeIn(const float* distances, uint32_t count, float tol,
                                    uint32_t* place, std::vector<VertexRun>& runs, bool& below) {
    return placeInFourLanes(distances, count, tol, place, runs, below);
}

}  // namespace

void measureDistances(const std::vector<glm::vec3>& positions, const glm::vec3& n,
                      const glm::vec3& origin, float* distances, glm::vec3& lo, glm::vec3& hi,
                      PassLanes lanes) {
    if (lanes == PassLanes::four)
        measureInFourLanes(positions, n, origin, distances, lo, hi);
    else
        measureIn(positions, n, origin, distances, lo, hi);
}

BW_WIDE_PASS void appendShifted(std::vector<uint32_t>& to, const uint32_t* from,
                                const uint32_t* end, uint32_t shift) {
    to.insert(to.end(), ShiftedIndex{from, shift}, ShiftedIndex{end, shift});
}

uint32_t placeVertices(const float* distances, uint32_t count, float tol, uint32_t* place,
                       std::vector<VertexRun>& runs, bool& below, PassLanes lanes) {
    return lanes == PassLanes::four ? placeInFourLanes(distances, count, tol, place, runs, below)
                                    : placeIn(distances, count, tol, place, runs, below);
}

}  // namespace bw
