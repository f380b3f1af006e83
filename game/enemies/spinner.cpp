#include "game/enemies/spinner.h"

#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/enemies/contact_killer.h"

namespace bw {

BW_REFLECT(Spinner) {
    BW_FIELD(tutorial);
}

void Spinner::onSliced() {
    stopped_ = true;
    if (tutorial) tutorial->setActive(false);
    if (auto* body = object().getComponentInChildren<Rigidbody>())
        body->constraints = RigidbodyConstraints::None;
    if (auto* killer = object().getComponentInChildren<ContactKiller>()) {
        // Gone at the end of the frame, deaf from now.
        killer->setEnabled(false);
        object().world().remove(killer);
    }
    if (auto* animator = object().getComponentInChildren<Animator>()) animator->speed = 0;
}

}  // namespace bw
