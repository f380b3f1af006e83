/*
 * Checks how the navigation system turns a loaded scene into a navmesh and when it builds a new
 * one. Loading a scene builds its mesh or takes up one built before; after a change made by hand
 * the tests call rebuild, and then query the mesh that navMesh returns. Build settings and extra
 * surfaces come from components in the world, and agents follow whichever mesh is current,
 * including none.
 */
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_settings.h"
#include "engine/nav/nav_surface.h"
#include "engine/render/mesh_filter.h"
#include "nav_fixture.h"

namespace bw::test {
namespace {

using NavSystemTest = NavTest;

TEST_F(NavSystemTest, LoadingASceneAgainReusesItsNavMesh) {
    load("arena");
    EXPECT_EQ(nav_->buildCount(), 1);
    const NavMesh* arena = nav_->navMesh();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(NavMesh::current(), arena);

    load("gap");
    EXPECT_EQ(nav_->buildCount(), 2);
    EXPECT_NE(nav_->navMesh(), arena);

    // The first load returns from another scene and the second repeats the current one. Neither
    // may build, and the pointer must be the one seen at the start, so the mesh outlives its
    // scene.
    load("arena");
    load("arena");
    EXPECT_EQ(nav_->buildCount(), 2);
    EXPECT_EQ(nav_->navMesh(), arena);
}

TEST_F(NavSystemTest, ChangedGeometryIsBuiltAgain) {
    load("arena");
    const glm::vec3 underWall(-4, 0, 0);
    // The wall covers x from -5 to 5 and z from -0.5 to 0.5, so the nearest free point is beyond
    // one of its faces.
    EXPECT_GT(nav_->navMesh()->samplePosition(underWall, 2)->distance, 0.5f);

    // Centred at x = 3, the 10 unit long wall spans x from -2 to 8 and leaves x = -4 clear.
    engine_->world().findObject("Wall")->transform().setPosition({3, 1, 0});
    nav_->rebuild();
    EXPECT_EQ(nav_->buildCount(), 2);
    EXPECT_LT(nav_->navMesh()->samplePosition(underWall, 2)->distance, 0.15f);
}

TEST_F(NavSystemTest, BuildSettingsComeFromTheScene) {
    load("arena");
    SceneObject* holder = engine_->world().createObject("Settings");
    auto* settings = holder->addComponent<NavMeshSettings>();
    struct Case {
        float radius;
        const char* record;
        float expectedRadius;
    };
    // In the second case the named record wins over the component's own value: 0.5 is set, but the
    // mesh must be built with 1.2.
    for (const Case& c : {Case{1.0f, "", 1.0f}, Case{0.5f, "wideAgent", 1.2f}}) {
        SCOPED_TRACE(c.radius);
        settings->settings.agentRadius = c.radius;
        settings->record = c.record;
        nav_->rebuild();
        ASSERT_NE(nav_->navMesh(), nullptr);
        EXPECT_EQ(nav_->navMesh()->settings().agentRadius, c.expectedRadius);
        // The nearest walkable point to the wall's middle keeps the agent radius off its face.
        const auto hit = nav_->navMesh()->samplePosition({0, 0, 0.6f}, 3);
        ASSERT_TRUE(hit);
        // The wall's face is at z = 0.5, so a radius of 1 puts the point between 1.29 and 1.71.
        // The margin covers rounding to cells.
        EXPECT_GE(std::abs(hit->position.z), 0.5f + c.expectedRadius - 0.21f);
        EXPECT_LE(std::abs(hit->position.z), 0.5f + c.expectedRadius + 0.21f);
    }
}

TEST_F(NavSystemTest, MeshSurfacesAreWalkable) {
    load("arena");
    auto quad = std::make_shared<Mesh>();
    quad->positions = {{-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3}};
    quad->submeshes = {{0, 3, 2, 0, 2, 1}};
    for (bool fromFilter : {false, true}) {
        SCOPED_TRACE(fromFilter);
        SceneObject* deck = engine_->world().createObject("Deck");
        // The arena's floor ends at x = 10, so a hit near x = 40 can come only from the deck.
        deck->transform().setPosition({40, 2, 0});
        auto* surface = deck->addComponent<NavSurface>();
        if (fromFilter) {
            deck->addComponent<MeshFilter>()->setSharedMesh(quad);
            surface->shape = NavSurfaceShape::MeshFilter;
        } else {
            surface->setMesh(*quad);
        }
        nav_->rebuild();
        const auto hit = nav_->navMesh()->samplePosition({40, 2.5f, 0}, 1);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->position.y, 2, 0.15f);
        // The deck has to be gone before the next round, or its surface would answer for the new
        // one.
        engine_->world().remove(deck);
        frames(1);
    }
}

TEST_F(NavSystemTest, BrokenMeshSurfacesAreLeftOut) {
    load("arena");
    SceneObject* deck = engine_->world().createObject("Deck");
    auto* surface = deck->addComponent<NavSurface>();
    surface->shape = NavSurfaceShape::Mesh;
    surface->vertices = {{37, 0, -3}, {43, 0, -3}, {43, 0, 3}};
    // There are three vertices, so index 7 points past the end. The surface must be dropped with a
    // log message instead of being read out of bounds.
    surface->triangles = {0, 2, 7};
    deck->addComponent<NavSurface>()->shape = NavSurfaceShape::MeshFilter;  // and no filter
    nav_->rebuild();
    EXPECT_FALSE(nav_->navMesh()->samplePosition({40, 0, 0}, 1));
    EXPECT_TRUE(Log::contains("NavSurface on Deck: a triangle index has no vertex"));
    EXPECT_TRUE(Log::contains("NavSurface on Deck: the object has no mesh"));
}

TEST_F(NavSystemTest, SceneWithoutWalkableGeometryHasAgentsOffTheNavMesh) {
    load("bare");
    EXPECT_EQ(nav_->navMesh(), nullptr);
    EXPECT_EQ(NavMesh::current(), nullptr);
    auto* walker = engine_->world().findObject("Walker")->getComponent<NavMeshAgent>();
    const glm::vec3 start = walker->transform().position();

    EXPECT_FALSE(walker->isOnNavMesh());
    // Without a navmesh the calls that need one report failure, and the rest must do no harm.
    EXPECT_FALSE(walker->setDestination({0, 0, 8}));
    EXPECT_FALSE(walker->warp({0, 0, 0}));
    walker->setStopped(true);
    walker->setVelocity({1, 0, 0});
    walker->completeOffMeshLink();
    frames(60);
    EXPECT_FALSE(walker->isOnOffMeshLink());
    EXPECT_FALSE(walker->currentOffMeshLinkData().valid);
    EXPECT_FALSE(walker->hasPath());
    // Nothing is pending here, so the distance is 0 and not infinity.
    EXPECT_EQ(walker->remainingDistance(), 0);
    EXPECT_EQ(walker->velocity(), glm::vec3(0));
    // The comparison is exact: the velocity set above must not move the object even slightly in 60
    // frames.
    EXPECT_EQ(walker->transform().position(), start);
}

TEST_F(NavSystemTest, AgentsKeptAcrossLoadsMoveToTheNewNavMesh) {
    load("arena");
    // This spot lies on the floors of both scenes, so the agent can be placed again after the load
    // without moving.
    NavMeshAgent* kept = spawnAgent({8, 0, 2.5f}, "Kept");
    kept->object().keepOnLoad();
    ASSERT_TRUE(kept->setDestination({8, 0, 8}));

    load("gap");
    // No frame has run since the load, so the agent is already on the new mesh when loading
    // returns.
    EXPECT_TRUE(kept->isOnNavMesh());
    frames(1);
    EXPECT_FALSE(kept->hasPath() || kept->pathPending()) << "the old floor's goal is off this one";
    ASSERT_TRUE(kept->setDestination({5, 0, 0}));
    ASSERT_TRUE(runUntil([&] { return groundDistance(at(*kept), {5, 0, 0}) < 0.05f; }));

    load("bare");
    EXPECT_FALSE(kept->isOnNavMesh());
}

}  // namespace
}  // namespace bw::test
