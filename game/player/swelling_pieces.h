#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class AttackController;

// On the swelling gauntlet: while the ninja slices, the cut pieces of its group swell every frame.
class SwellingPieces : public Component {
public:
    static constexpr float kGrowthPerFrame = 0.008f;  // added to each scale axis per frame

protected:
    void awake() override;
    void update() override;

private:
    Ref<AttackController> attackController_;
};

}  // namespace bw
