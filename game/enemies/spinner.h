#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/enemies/interactable.h"

namespace bw {

// A spinning blade that kills the ninja on contact; a cut stops it for good: it falls loose and
// stops hurting.
class Spinner : public Interactable {
public:
    Ref<SceneObject> tutorial;

    void onSliced() override;
    bool stopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

}  // namespace bw
