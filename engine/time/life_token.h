#pragma once

#include <memory>

namespace bw {

// Shared by an object and every handle to it; cleared when the object's removal is carried out,
// so a handle can tell "removed" without touching the object.
struct LifeToken {
    bool alive = true;
};

using Life = std::shared_ptr<LifeToken>;
using WeakLife = std::weak_ptr<LifeToken>;

inline bool isAlive(const Life& life) {
    return life && life->alive;
}

}  // namespace bw
