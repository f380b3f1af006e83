#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"

namespace bw {

// A drone that swings in beside the ninja, drops what it carries (its first child, a rigid body)
// and flies off. Placed in a scene on its own; nothing else drives it.
class SwingUpgradeDrone : public Component {
public:
    Ref<SceneObject> ninjaObject;

protected:
    void awake() override;
    void start() override;

private:
    Sequence fly();
};

}  // namespace bw
