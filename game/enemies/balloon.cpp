/*
 * Lets go of the barrel and sends the balloon away when it is cut or popped. All the work is in
 * pop, which frees the barrel, starts two tweens side by side and schedules the removal of the
 * object.
 */
#include "game/enemies/balloon.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/tween_manager.h"
#include "game/enemies/explosive_barrel.h"

namespace bw {

BW_REFLECT(Balloon) {
    BW_FIELD(barrel);
    BW_OPERATION(pop);
}

void Balloon::pop() {
    if (popped_) return;
    popped_ = true;
    // Named with its class because Balloon's own onSliced leads back to pop; popped_ is already
    // set, so a repeated call returns at once.
    Interactable::onSliced();
    if (barrel) {
        // It stays in the balloon's group, which clears it away with the rest.
        barrel->transform().setParent(transform().parent());
        if (auto* body = barrel->object().getComponent<Rigidbody>()) body->isKinematic = false;
    }
    Transform& t = transform();
    TweenManager& tweens = engine().tweens();
    tweens
        .to([&t] { return t.localScale(); }, [&t](glm::vec3 s) { t.setLocalScale(s); },
            t.localScale() * kShrunkScale, kShrinkSeconds)
        .setTarget(&t, object().life());
    tweens
        .to([&t] { return t.position(); }, [&t](glm::vec3 p) { t.setPosition(p); },
            t.position() + glm::vec3(0, kRise, 0), kRiseSeconds)
        .setTarget(&t, object().life());
    // The removal waits for the longer tween, 1 s against the rise's 0.9 s. The Ref is tested
    // then, as the balloon may have gone earlier.
    Ref<SceneObject> self = &object();
    invoke(
        [self] {
            if (self) self->world().remove(self.get());
        },
        kShrinkSeconds);
}

}  // namespace bw
