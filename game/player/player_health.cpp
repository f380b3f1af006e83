#include "game/player/player_health.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace bw {

void PlayerHealth::awake() {
    if (Instance && Instance.get() != this) {
        object().world().remove(this);
        return;
    }
    Instance = this;
}

void PlayerHealth::start() {
    if (!myCanvas) return;
    myCanvas->setEnabled(false);
    originalLocalHealthCanvasPos = myCanvas->transform().localPosition();
}

void PlayerHealth::SetCanvasStatus(bool status) {
    if (!myCanvas) return;
    myCanvas->setEnabled(status);
    if (status) myCanvas->transform().setLocalPosition(originalLocalHealthCanvasPos);
}

BW_REFLECT(PlayerHealth) {
    type.field("myCanvas", &PlayerHealth::myCanvas);
}

}  // namespace bw
