#pragma once

#include "engine/scene/ref.h"
#include "game/enemies/interactable.h"

namespace bw {

class ExplosiveBarrel;

// A balloon holding a barrel up; cut or popped, it lets the barrel fall whole and floats away.
class Balloon : public Interactable {
public:
    Ref<ExplosiveBarrel> barrel;

    void onSliced() override { pop(); }
    // Once: the barrel drops into the balloon's group, the balloon rises 50 m in 0.9 s, shrinking,
    // and is gone after 1 s.
    void pop();
    bool popped() const { return popped_; }

    static constexpr float kRise = 50;  // metres
    static constexpr float kRiseSeconds = 0.9f;
    static constexpr float kShrinkSeconds = 1;
    static constexpr float kShrunkScale = 0.1f;  // of its size

private:
    bool popped_ = false;
};

}  // namespace bw
