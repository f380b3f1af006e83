#pragma once

#include <array>
#include <cstdint>

#include "engine/physics/layer_mask.h"

namespace bw {

class Content;

// Which layers touch which. Every pair collides unless the project data says otherwise, in
// content/project/layers.json: "collisionMatrix": {"ignore": [["FlyingDebris", "Ninja"], [13, 13]]}
// (layers by name or number).
class CollisionMatrix {
public:
    CollisionMatrix() { rows_.fill(~0u); }

    bool collides(int a, int b) const { return collidingWith(a).contains(b); }
    LayerMask collidingWith(int layer) const {
        return layer >= 0 && layer < kLayerCount ? LayerMask(rows_[size_t(layer)])
                                                 : LayerMask::none();
    }
    void setCollides(int a, int b, bool collide);

    // The section of the project file in `content`'s folder; problems are logged and skipped.
    static CollisionMatrix fromProject(const Content& content);

private:
    std::array<uint32_t, kLayerCount> rows_;
};

}  // namespace bw
