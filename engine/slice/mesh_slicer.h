#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <optional>

#include "engine/render/mesh.h"
#include "engine/slice/plane.h"

namespace bw {

struct SliceOptions {
    // The submesh that takes the cap faces (the inside material). Past the last slot, the
    // default, the caps get a new last slot; a half cut again passes its inside slot here.
    size_t capSubmesh = std::numeric_limits<size_t>::max();
    glm::vec4 capColour{1};  // cap vertex colour, where the mesh has colours
    float capUvScale = 1;    // planar cap UVs per unit of length
};

// The two closed halves of a cut: `above` on the side the plane's normal points to.
struct SliceResult {
    Mesh above;
    Mesh below;
};

// Cuts closed meshes by planes. Keeps its working buffers from cut to cut: one slicer per thread
// that cuts often.
class MeshSlicer {
public:
    MeshSlicer();
    ~MeshSlicer();
    MeshSlicer(const MeshSlicer&) = delete;
    MeshSlicer& operator=(const MeshSlicer&) = delete;

    // The plane is in the mesh's space. False, with `out` left as it was, when the plane misses
    // the mesh or only touches it (at a vertex, an edge or a face): there is nothing to cut.
    // Otherwise both halves are written (their buffers reused).
    [[nodiscard]] bool slice(const Mesh& mesh, const Plane& plane, const SliceOptions& options,
                             SliceResult& out);

private:
    class Cut;
    std::unique_ptr<Cut> cut_;
};

// The same with this thread's slicer; nullopt when there is nothing to cut.
[[nodiscard]] std::optional<SliceResult> slice(const Mesh& mesh, const Plane& plane,
                                               const SliceOptions& options = {});

}  // namespace bw
