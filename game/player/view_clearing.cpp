/*
 * Each frame, finds the main camera and the live virtual camera of its CameraBrain, then hands
 * both to the active PropFaders with the unscaled frame time. Without either camera, no fader runs
 * that frame.
 */
#include "game/player/view_clearing.h"

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/player/prop_fader.h"

namespace bw {

void ViewClearing::afterUpdates(float unscaledDelta) {
    Camera* camera = Camera::main();
    auto* brain = camera ? camera->object().getComponent<CameraBrain>() : nullptr;
    VirtualCamera* live = brain ? brain->live() : nullptr;
    if (!live) return;
    for (PropFader* fader : engine().world().findComponents<PropFader>())
        if (fader->isActiveAndEnabled()) fader->clearView(*camera, *live, unscaledDelta);
}

}  // namespace bw
