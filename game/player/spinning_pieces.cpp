#include "game/player/spinning_pieces.h"

#include <algorithm>

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/player/loose_pieces.h"

namespace bw {

void SpinningPieces::awake() {
    attackController_ = object().world().findComponent<AttackController>();
}

void SpinningPieces::fixedUpdate() {
    forEachLoosePieceWhileSlicing(attackController_.get(), [](Rigidbody& body) {
        // Left to grow every step the limit would pass any float within a minute of slicing.
        const float limit = std::max(body.maxAngularVelocity, kStartSpinLimit) * kSpinGrowth;
        body.maxAngularVelocity = std::min(limit, kTopSpinLimit);
        body.addTorque(body.transform().up() * kSpinTorque);
    });
}

BW_REFLECT(SpinningPieces) {}

}  // namespace bw
