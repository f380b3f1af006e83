#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/scene_object.h"

namespace bw {

class World;

// The components of one kind that are enabled on active objects, in every world, in the order
// they were enabled: the render system reads them each frame instead of searching the world. A
// component joins in onEnable and leaves in onDisable and in its destructor (a world that ends
// runs no hooks).
template <class T>
class EnabledList {
public:
    static void join(T* c) { items().push_back(c); }
    static void leave(T* c) { std::erase(items(), c); }
    // Those of `world` into `out` (a copy: a hook run while drawing may enable or disable others).
    static void of(const World& world, std::vector<T*>& out) {
        out.clear();
        for (T* c : items())
            if (&c->object().world() == &world) out.push_back(c);
    }
    static T* first(const World& world) {
        for (T* c : items())
            if (&c->object().world() == &world) return c;
        return nullptr;
    }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace bw
