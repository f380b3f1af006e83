#pragma once

#include "engine/physics/layer_mask.h"
#include "engine/scene/component.h"
#include "engine/scene/component_event.h"

namespace bw {

// Raises its scene-bound event when a body on one of its layers runs into this one.
class CollisionRelay : public Component {
public:
    ComponentEvent touched;
    LayerMask noticedLayers;

protected:
    void onCollisionEnter(const Collision& collision) override;
};

}  // namespace bw
