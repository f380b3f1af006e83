#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

// On each sword: its critical-strike glow. The in-level display finds the sword by this type.
class SwordGlow : public Component {
public:
    Ref<SceneObject> criticalParticle;  // may be absent

    void showCriticalGlow(bool status);
};

}  // namespace bw
