#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/sequence.h"

namespace bw {

class AttackController;
class Collider;
class Sliceable;

// The trap dicing: cuts a body six times in a row, 0.1 s of real time apart.
class TrapDicer : public Component {
public:
    static inline Ref<TrapDicer> instance;

    Ref<AttackController> attackController;

    // The dicing sequence for `sample`, vertical slabs or horizontal layers; start it on the dicer.
    Sequence dice(Ref<Sliceable> sample, bool vertical);
    // Starts dice on the scene's dicer (nothing without one), once per body however often a trap
    // reaches it.
    static void startDicing(Sliceable* sample, bool vertical);
    // The body a trap dices through `collider`: the sliceable at or above it whose parent carries
    // the shield effect (an armoured enemy, its armour whole or broken); null for anything else.
    static Sliceable* diceableBody(Collider& collider);

protected:
    void awake() override;

private:
    std::vector<Ref<Sliceable>> started_;
};

}  // namespace bw
