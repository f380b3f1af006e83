#pragma once

#include "engine/scene/component.h"

namespace bw {

// The raised spikes of a spike trap: a trigger that dices an armoured enemy it reaches and takes a
// flying projectile out of the air.
class Spikes : public Component {
public:
    bool vertical = false;  // dice in upright slabs rather than layers

protected:
    void onTriggerEnter(Collider& other) override;
};

}  // namespace bw
