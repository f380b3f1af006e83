#pragma once

#include "game/enemies/power_up_pickup.h"

namespace bw {

// The claws' pickup: from its cut on, every cut is followed by a cross cut for the rest of the
// level, whatever the offer's answer.
class ClawsPickup : public PowerUpPickup {
protected:
    void switchOnRule() override;
};

}  // namespace bw
