#pragma once

#include "engine/render/material.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/enemies/interactable.h"

namespace bw {

class Animator;
class Renderer;

// A red button that drops a weight: a cut plays the fall ("Obstacle 24"); the button is ready
// again 1 s later. What the weight hits is the scene's physics.
class FallingTrap : public Interactable {
public:
    Ref<SceneObject> tutorial;
    Ref<SceneObject> aimHint;
    Ref<Renderer> button;
    MaterialPtr greyMaterial;
    Ref<Animator> fall;

    void onSliced() override;
    bool ready() const { return ready_; }

    static constexpr float kRearmSeconds = 1;  // seconds of game time

protected:
    void awake() override;

private:
    void rearm();

    MaterialPtr originalMaterial_;
    bool ready_ = true;
};

}  // namespace bw
