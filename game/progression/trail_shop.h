#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"

namespace bw {

// One sword trail of the shop, in shop order.
struct TrailItem {
    TemplateRef effectTemplate;  // the effect the swipe trail system spawns
};

// The trail shop; the swipe trail spawns the equipped entry's effect.
class TrailShop : public Component {
public:
    static inline Ref<TrailShop> instance;

    std::vector<TrailItem> items;

protected:
    void awake() override;
};

}  // namespace bw
