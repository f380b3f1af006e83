#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/sequence.h"

namespace bw {

class AttackController;
class Sliceable;

// The trap dicing: cuts a body six times in a row, 0.1 s of real time apart.
class TrapDicer : public Component {
public:
    static inline Ref<TrapDicer> instance;

    Ref<AttackController> attackController;

    // The dicing sequence for `sample`, vertical slabs or horizontal layers; start it on the dicer.
    Sequence dice(Ref<Sliceable> sample, bool vertical);
    // Starts dice on the scene's dicer (nothing without one).
    static void startDicing(Sliceable* sample, bool vertical);

protected:
    void awake() override;
};

}  // namespace bw
