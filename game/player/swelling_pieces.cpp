/*
 * While AttackController reports slicing, adds 0.008 to all three scale axes of the loose pieces
 * per frame. Growth is a fixed step, so it follows frame rate, not elapsed time.
 */
#include "game/player/swelling_pieces.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/player/loose_pieces.h"

namespace bw {

void SwellingPieces::awake() {
    attackController_ = object().world().findComponent<AttackController>();
}

void SwellingPieces::update() {
    forEachLoosePieceWhileSlicing(attackController_.get(), [](Rigidbody& body) {
        Transform& t = body.transform();
        t.setLocalScale(t.localScale() + glm::vec3(kGrowthPerFrame));
    });
}

BW_REFLECT(SwellingPieces) {}

}  // namespace bw
