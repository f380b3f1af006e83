/*
 * Puts a swipe trail on the camera with a chosen saved index and checks how it follows input and
 * how it treats an index the shop lacks. equip saves the index, builds the shop's list and the
 * trail, then runs frames so that the trail can look up its item. Each round removes the camera
 * and the shop again, because the next one builds both anew.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/base/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "game/core/saved_keys.h"
#include "game/progression/trail_shop.h"
#include "game/slicing/sword_trail.h"
#include "slicing_test.h"

namespace bw::test {
namespace {

class SwipeTrailTest : public SlicingTest {
protected:
    // The shop lists the line trail at 0 and the sparks at 7, as the level's trail list does.
    void equip(int index) {
        write(keys::equippedTrailIndex, index);
        Camera& camera = makeCamera();
        auto* shop = world().createObject("Shop")->addComponent<TrailShop>();
        // All eight slots start as line trails and slot 7 is then turned into sparks, so 7 is the
        // last valid index and 8 the first invalid one.
        shop->items.assign(8, TrailItem{TemplateRef{"trailLine"}});
        shop->items[7].effectTemplate = TemplateRef{"trailSparks"};
        trails = camera.object().addComponent<SwordTrail>();
        frames();
        ASSERT_TRUE(trails->effectTemplate);
    }
    // Whether the trail draws (a line trail) or emits (an effect trail).
    bool showing() {
        // The two kinds show themselves differently: a line by its enabled flag, an effect by its
        // emission. With neither present the answer is false.
        if (trails->trail) return trails->trail->enabled();
        return trails->trailEffect && trails->trailEffect->isEmitting();
    }

    SwordTrail* trails = nullptr;
};

TEST_F(SwipeTrailTest, TheEquippedTrailFollowsTheHeldFingerAndHidesWhenLifted) {
    for (int index : {0, 7}) {
        SCOPED_TRACE(index);
        equip(index);
        const glm::vec2 finger{700, 1200};
        input().press(frame() + 1, finger);
        frames(2);
        EXPECT_TRUE(showing());
        // The expected spot is the world point under the finger at depth 5 from the camera,
        // matched to within a thousandth of a unit.
        const glm::vec3 under = Camera::main()->screenToWorldPoint({finger.x, finger.y, 5});
        EXPECT_LT(glm::distance(trails->effectTemplate->transform().position(), under), 1e-3f);
        input().release(frame() + 1, finger);
        frames(2);
        EXPECT_FALSE(showing());
        world().remove(&Camera::main()->object());
        world().remove(&TrailShop::instance->object());
        frames();
    }
}

TEST_F(SwipeTrailTest, ASavedTrailTheShopDoesNotHaveFallsBackToTrailZero) {
    for (int saved : {8, -3, 1000}) {
        SCOPED_TRACE(saved);
        Log::clear();
        equip(saved);
        EXPECT_EQ(trails->trailIndex, 0);
        EXPECT_NE(trails->trail, nullptr) << "trail 0 is a line trail";
        EXPECT_EQ(read(keys::equippedTrailIndex), 0);
        // Counts the warnings instead of looking for one, so a warning repeated on later frames
        // would fail too.
        const auto warnings =
            std::count_if(Log::lines().begin(), Log::lines().end(), [](const LogLine& l) {
                return l.level == LogLevel::Warning &&
                       l.text.find("EquippedTrailIndex") != std::string::npos;
            });
        EXPECT_EQ(warnings, 1);
        world().remove(&Camera::main()->object());
        world().remove(&TrailShop::instance->object());
        frames();
    }
}

}  // namespace
}  // namespace bw::test
