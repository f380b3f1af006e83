#pragma once

#include "engine/scene/component.h"

namespace bw {

// Kills the ninja when its collider touches this body.
class ContactKiller : public Component {
public:
    static constexpr int kDamage = 1000;  // hit points

protected:
    void onCollisionEnter(const Collision& collision) override;
};

}  // namespace bw
