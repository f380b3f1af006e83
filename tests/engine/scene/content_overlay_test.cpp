/*
 * Checks how a content root and an overlay directory combine: templates from both are available,
 * while the overlay's build list takes the place of the root's. The first test goes on to load a
 * scene through an engine, and the second reads the root alone for contrast.
 */
#include <gtest/gtest.h>

#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace bw {
namespace {

// Test scenes in an overlay reuse the real templates and add their own.
TEST(ContentOverlay, AddsScenesAndTemplatesAndReplacesTheBuildList) {
    Log::setEcho(false);
    EngineOptions options;
    options.contentDir = BW_TEST_FIXTURES "/content";
    options.contentOverlayDir = BW_TEST_FIXTURES "/content_overlay";
    Engine engine(options);

    const Content& content = engine.content();
    EXPECT_EQ(content.sceneCount(), 2);
    EXPECT_EQ(*content.sceneName(0), "overlaid");
    EXPECT_TRUE(content.hasTemplate("crate"));
    EXPECT_TRUE(content.hasTemplate("barrel"));
    EXPECT_TRUE(content.problems().empty());

    // Index 0 is the overlay's scene, and the objects found below show that it was built.
    ASSERT_TRUE(engine.scenes().loadNow(0));
    EXPECT_NE(engine.world().findObject("Real Crate"), nullptr);
    EXPECT_NE(engine.world().findObject("Test Barrel"), nullptr);
}

TEST(ContentOverlay, WithoutOverlayTheRootBuildListStands) {
    Log::setEcho(false);
    const Content content(BW_TEST_FIXTURES "/content");
    EXPECT_EQ(*content.sceneName(0), "first");
    // Shows that the barrel in the test above came from the overlay.
    EXPECT_FALSE(content.hasTemplate("barrel"));
}

}  // namespace
}  // namespace bw
