#pragma once

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/mesh.h"

namespace bw::test {

// Empty when the mesh is a closed, consistently wound surface once vertices at the same spot are
// taken as one (seams may repeat vertices); otherwise what is wrong. Triangles of no area, as at a
// pole, are skipped.
inline std::string closedSurfaceProblem(const Mesh& mesh) {
    auto key = [&](uint32_t i) {
        const glm::vec3 p = mesh.positions[i] * 1e4f;
        return std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
    };
    std::map<std::tuple<long, long, long>, int> ids;
    auto id = [&](uint32_t i) { return ids.emplace(key(i), int(ids.size())).first->second; };
    std::map<std::pair<int, int>, int> directed;
    for (const auto& submesh : mesh.submeshes)
        for (size_t t = 0; t + 2 < submesh.size(); t += 3) {
            const int v[3] = {id(submesh[t]), id(submesh[t + 1]), id(submesh[t + 2])};
            if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;
            for (int e = 0; e < 3; ++e) ++directed[{v[e], v[(e + 1) % 3]}];
        }
    if (directed.empty()) return "no triangles";
    for (const auto& [edge, count] : directed) {
        if (count != 1) return "an edge is used twice the same way";
        if (!directed.count({edge.second, edge.first})) return "an edge borders a hole";
    }
    return {};
}

// Positive for a closed surface wound outwards.
inline float signedVolume(const Mesh& mesh) {
    double volume = 0;
    for (const auto& submesh : mesh.submeshes)
        for (size_t t = 0; t + 2 < submesh.size(); t += 3)
            volume +=
                glm::dot(mesh.positions[submesh[t]], glm::cross(mesh.positions[submesh[t + 1]],
                                                                mesh.positions[submesh[t + 2]])) /
                6.0;
    return float(volume);
}

}  // namespace bw::test
