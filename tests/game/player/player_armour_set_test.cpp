/*
 * Checks that the armour the ninja wears follows the health upgrade and the health that is left.
 * The fixture builds a ninja with hidden armour pieces and a set that manages them; after a frame
 * the tests count the visible pieces, then deal damage or buy an upgrade. Each worn piece stands
 * for an equal share of health, so the share has to be worked out again whenever the full health
 * or the number of pieces changes.
 */
#include "game/player/player_armour_set.h"

#include <string>
#include <vector>

#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/saved_keys.h"
#include "game/enemies/combat_fixture.h"
#include "game/player/player_armour_piece.h"

namespace bw::test {
namespace {

// The ninja wearing a rig of armour pieces, each a holder with a mesh as its first child.
class NinjaArmour : public CombatTest {
protected:
    PlayerArmourSet& rig(int pieces, int health = 100) {
        World::BuildScope build(world());
        AttackController& attackController = codeNinja({0, 0, 0}, PlayerState::Walking, health);
        SceneObject* holder = world().createObject("Armour", &attackController.transform());
        for (int i = 0; i < pieces; ++i) {
            SceneObject* piece =
                world().createObject("Piece " + std::to_string(i), &holder->transform());
            // Indices run against creation order: with four pieces, "Piece 0" gets index 3. Code
            // that kept the order of the hierarchy would fail the order test.
            piece->addComponent<PlayerArmourPiece>()->index = pieces - 1 - i;  // sorted by index
            SceneObject* visual = world().createObject("Visual", &piece->transform());
            // Hidden at first, so a piece that worn() counts must have been switched on by the
            // set.
            visual->setActive(false);
            visual->addComponent<MeshFilter>()->shape.kind = ShapeKind::Box;
            auto* renderer = visual->addComponent<MeshRenderer>();
            // Each piece has its own material, which makes a switch to the shared second-tier
            // material visible by pointer.
            renderer->sharedMaterials = {std::make_shared<Material>()};
        }
        SceneObject* manager = world().createObject("Manager", &holder->transform());
        auto* armour = manager->addComponent<PlayerArmourSet>();
        armour->secondTierMaterial = std::make_shared<Material>();
        return *armour;
    }
    int worn(const PlayerArmourSet& armour) {
        int n = 0;
        for (const Ref<PlayerArmourPiece>& piece : armour.allArmour)
            if (piece->transform().children().front()->object().activeSelf()) ++n;
        return n;
    }
};

TEST_F(NinjaArmour, PiecesComeOffAsHealthFalls) {
    write(keys::healthUpgrade, 4);
    PlayerArmourSet& armour = rig(4);
    frames(1);
    ASSERT_EQ(worn(armour), 4);
    PlayerHealth& hp = *PlayerHealth::instance;
    hp.fillTo(100);
    // With 100 health over four pieces a share is 25. Then 60 covers two whole shares, and 24 does
    // not cover one.
    armour.recomputeHealthPerPiece();
    hp.takeDamage(40);
    EXPECT_EQ(worn(armour), 2) << "60 health pays for two pieces";
    hp.takeDamage(36);
    EXPECT_EQ(worn(armour), 0) << "24 health pays for none";
    EXPECT_EQ(armour.piecesWorn, 0);
}

TEST_F(NinjaArmour, PiecesAreWornInIndexOrderWithASecondTier) {
    // Eight upgrades over six pieces: all six are worn, and the two left over raise the first two
    // pieces to the second tier.
    write(keys::healthUpgrade, 8);
    PlayerArmourSet& armour = rig(6);
    frames(1);
    EXPECT_EQ(worn(armour), 6);
    for (int i = 0; i < 6; ++i) {
        const PlayerArmourPiece& piece = *armour.allArmour[size_t(i)];
        EXPECT_EQ(piece.index, i);
        auto* renderer =
            piece.transform().children().front()->object().getComponent<MeshRenderer>();
        EXPECT_EQ(renderer->sharedMaterial() == armour.secondTierMaterial, i < 2) << "piece " << i;
    }
}

TEST_F(NinjaArmour, HealthUpgradeFliesTheNewPieceInAndRecountsThePieces) {
    write(keys::healthUpgrade, 2);  // 60 health, two pieces
    PlayerArmourSet& armour = rig(4, 60);
    frames(1);
    ASSERT_EQ(armour.healthPerPiece(), 30);
    armour.incrementArmour(true);  // 75 health, three pieces
    EXPECT_EQ(read(keys::healthUpgrade), 3);
    // With four pieces, "Piece 1" has index 4 - 1 - 1 = 2, so it is the third to be worn.
    SceneObject* flying = world().findObject("Piece 1 (flying)");
    ASSERT_NE(flying, nullptr) << "the piece at position 2 is a copy falling in";
    const glm::vec3 drop = flying->transform().position();
    EXPECT_FLOAT_EQ(drop.y, 10);
    EXPECT_NEAR(drop.z, 3, 1.01f);
    // A Ref turns empty when its object is destroyed, which a raw pointer cannot show, so the wait
    // below needs it.
    Ref<SceneObject> copy = flying;
    ASSERT_TRUE(runUntil([&] { return !copy; }, 3));
    EXPECT_EQ(worn(armour), 3);
    EXPECT_EQ(armour.piecesWorn, 3);
    EXPECT_EQ(armour.healthPerPiece(), 25);

    PlayerHealth& hp = *PlayerHealth::instance;
    // The refill after an upgrade takes time, so the hit has to wait for the full 75 or the sum
    // below would not hold.
    ASSERT_TRUE(runUntil([&] { return hp.health == 75; }, 3));
    hp.takeDamage(20);  // 55 pays for two pieces of 25
    EXPECT_EQ(worn(armour), 2);
}

}  // namespace
}  // namespace bw::test
