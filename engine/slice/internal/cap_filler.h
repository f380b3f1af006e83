#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/slice/internal/cap_triangulator.h"

namespace bw {

class CutLoops;

// Fills the cross-section of a cut: counter-clockwise rings are outer borders, clockwise ones are
// holes, each punched into the smallest outer ring around it from the same connected part of the
// mesh. Outer rings of different parts may overlap (a limb inside the torso); each is filled on
// its own.
class CapFiller {
public:
    // Names the connected part of the mesh a cut point comes from; asked only when a hole lies
    // inside more than one outer ring.
    using PartOf = std::function<uint32_t(uint32_t point)>;

    // Appends counter-clockwise triangles of point ids.
    void fill(std::span<const glm::dvec2> points, const CutLoops& loops, const PartOf& partOf,
              std::vector<uint32_t>& triangles);

private:
    struct RingInfo {
        double area = 0;
        glm::dvec2 min{0}, max{0};
    };
    bool encloses(std::span<const glm::dvec2> points, const CutLoops& loops, size_t outer,
                  size_t hole) const;

    CapTriangulator triangulator_;
    std::vector<RingInfo> rings_;
    std::vector<uint32_t> outers_, holeOwner_, candidates_;
    std::vector<std::span<const uint32_t>> holeSpans_;
};

}  // namespace bw
