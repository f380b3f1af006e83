/*
 * Tests two special weapons that act on loose cut pieces while the ninja slices: one spins them
 * ever faster, the other makes them grow. The fixture starts a level, puts the weapon into the
 * world, adds three rigid bodies under the current enemy group and enters slow-motion slicing. The
 * tests then let time pass and read the pieces' poses, spin limits and scales.
 */
#include "game/player/spinning_pieces.h"

#include <gtest/gtest.h>

#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/math.h"
#include "game/enemies/enemy_group.h"
#include "game/player/route_walker.h"
#include "game/player/swelling_pieces.h"
#include "tests/game/enemies/pickup_fixture.h"

namespace bw::test {
namespace {

// Cut pieces below the route's current group, the special weapon in the hand, the ninja slicing
// in slow motion.
class PieceWeapons : public PickupLevelTest {
protected:
    void slicingWith(const char* weapon) {
        play();
        ASSERT_NE(engine().instantiate(weapon, {0, 1, 0}, glm::quat(1, 0, 0, 0)), nullptr);
        EnemyGroup* group = RouteWalker::instance->enemyGroup.get();
        ASSERT_NE(group, nullptr);
        for (int i = 0; i < 3; ++i) {
            SceneObject* piece = world().createObject("Piece", &group->transform());
            // The pieces stand side by side at x offsets -1, 0 and 1 from the group.
            piece->transform().setPosition(group->transform().position() +
                                           glm::vec3(float(i) - 1, 1, -2));
            piece->addComponent<BoxCollider>()->size = glm::vec3(0.3f);
            pieces_.emplace_back(piece->addComponent<Rigidbody>());
        }
        ninja().updatePlayerState(PlayerState::Slicing);
        ninja().setTimeScale(AttackController::kSlowMotionScale);
    }
    std::vector<Ref<Rigidbody>> pieces_;
};

TEST_F(PieceWeapons, LightningWhirlsPiecesFasterYetEveryPoseStaysFinite) {
    slicingWith("powerup_lightning_1");
    realSeconds(10);
    for (const Ref<Rigidbody>& piece : pieces_) {
        // The references are checked first, as a piece could have been destroyed during the ten
        // seconds.
        ASSERT_TRUE(piece);
        const Transform& t = piece->transform();
        EXPECT_TRUE(isFinite(t.position()));
        EXPECT_TRUE(isFinite(t.rotation()));
        EXPECT_LE(piece->maxAngularVelocity, SpinningPieces::kTopSpinLimit);
        EXPECT_GT(piece->maxAngularVelocity, SpinningPieces::kStartSpinLimit) << "the limit rose";
    }
}

TEST_F(PieceWeapons, TheGauntletSwellsPiecesOnlyWhileSlicing) {
    slicingWith("powerup_swelling_1");
    frames(10);
    const float swollen = pieces_.front()->transform().localScale().x;
    // Growth is added once per frame and is not slowed by the time scale, so ten frames add ten
    // full steps. The tolerance covers rounding in the repeated additions.
    EXPECT_NEAR(swollen, 1 + 10 * SwellingPieces::kGrowthPerFrame, 1e-4f);
    ninja().updatePlayerState(PlayerState::Walking);
    frames(10);
    // Leaving the slicing state stops the growth but does not undo it.
    EXPECT_FLOAT_EQ(pieces_.front()->transform().localScale().x, swollen);
}

}  // namespace
}  // namespace bw::test
