#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/sequence.h"

namespace bw {

class AttackController;
class Sliceable;

// The trap dicing: cuts a body six times in a row, 0.1 s of real time apart.
class SlicerDicer : public Component {
public:
    static inline Ref<SlicerDicer> Instance;

    Ref<AttackController> ac;

    // The dicing sequence for `sample`, vertical slabs or horizontal layers; start it on the dicer.
    Sequence SliceAndDice(Ref<Sliceable> sample, bool vertical);
    // Starts SliceAndDice on the scene's dicer (nothing without one).
    static void SliceAndDiceMe(Sliceable* sample, bool vertical);

protected:
    void awake() override;
};

}  // namespace bw
