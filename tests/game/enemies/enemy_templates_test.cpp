#include <gtest/gtest.h>

#include "engine/slice/sliceable.h"
#include "game/enemies/combat_fixture.h"
#include "game/enemies/enemy_armour.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_group.h"
#include "game/slicing/body_drop.h"

namespace bw::test {
namespace {

class EnemyTemplates : public CombatTest {};

// The slicer hangs the halves under the cut body's parent and removes the body, so the group-end
// drop only finds them when the cuttable body is a child of the root that holds BodyDrop.
TEST_F(EnemyTemplates, EveryStickmanCutsBelowARootThatDropsItsHalves) {
    play("combat_chase");
    for (const char* name : {"stickmanIdle", "stickmanChaser", "stickmanThrower", "stickmanJumper",
                             "stickmanArmoured"}) {
        SCOPED_TRACE(name);
        SceneObject* group = world().createObject("Group");
        group->addComponent<EnemyGroup>();
        SceneObject* enemy =
            engine().instantiate(name, {0, 0, 60}, glm::quat(1, 0, 0, 0), &group->transform());
        ASSERT_NE(enemy, nullptr);
        frames(1);
        auto* body = enemy->getComponentInChildren<Sliceable>();
        ASSERT_NE(body, nullptr);
        EXPECT_NE(&body->object(), enemy) << "a flat enemy loses its root to the first cut";
        EXPECT_EQ(body->object().transform().parent(), &enemy->transform());
        EXPECT_TRUE(body->object().compareTag("Enemy"));
        EXPECT_NE(enemy->getComponent<BodyDrop>(), nullptr);
        EXPECT_NE(enemy->getComponent<EnemyController>(), nullptr);
        // Armour is read off the cut body itself, with its pieces on the root.
        if (auto* armour = enemy->getComponentInChildren<EnemyArmour>()) {
            EXPECT_EQ(&armour->object(), &body->object());
            EXPECT_EQ(armour->armourPieces.size(), 3u);
            for (const auto& piece : armour->armourPieces) EXPECT_TRUE(piece);
        }
        world().remove(group);
        frames(1);
    }
}

}  // namespace
}  // namespace bw::test
