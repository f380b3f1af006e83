#pragma once

#include "game/enemies/power_up_pickup.h"

namespace bw {

// The chainsaw's pickup: from its cut on, chained armour hits break armour outright for the rest
// of the level, whatever the offer's answer.
class ChainsawPickup : public PowerUpPickup {
protected:
    void switchOnRule() override;
};

}  // namespace bw
