#pragma once

#include "engine/render/material.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"
#include "game/enemies/interactable.h"

namespace bw {

class Renderer;

// A red button beside a bed of spikes: a cut pushes the button in and raises the spikes for 2 s of
// real time (held while the game is frozen); cuts while they are up do nothing.
class SpikeTrap : public Interactable {
public:
    Ref<SceneObject> spikes;
    Ref<SceneObject> aimHint;
    Ref<Renderer> button;
    MaterialPtr greyMaterial;
    Ref<SceneObject> tutorial;

    void onSliced() override;
    bool ready() const { return ready_; }

    static constexpr float kRaisedSeconds = 2;  // seconds of real time
    static constexpr float kPushDepth = 1;      // metres along the button's forward
    static constexpr float kPushSeconds = 0.2f;

protected:
    void awake() override;

private:
    Sequence fire();

    MaterialPtr originalMaterial_;
    glm::vec3 restPosition_{0};
    bool ready_ = true;
};

}  // namespace bw
