/*
 * Casts rays and overlap spheres at a row of unit boxes and checks which colliders come back, at
 * what distance and under which layer mask. The boxes are made in the fixture's constructor, and
 * each test adds to them or moves them. No test here runs a frame, so the queries have to answer
 * from the scene as it stands at the moment of the call. Hit distances follow from the box
 * centres: a near face lies 0.5 before its centre.
 */
#include <gmock/gmock.h>

#include <optional>

#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "physics_fixture.h"

namespace bw::test {
namespace {

using ::testing::UnorderedElementsAre;

// Keeps the order of the hits. Callers still compare without order, so no test depends on how
// raycastAll sorts.
std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.object->name);
    return out;
}

// Unit boxes along +z from the origin: Cuttable at 5, RaycastBlocker at 10, Floor at 15, and one
// on "Ignore Raycast" at 20.
class Raycasts : public PhysicsTest {
protected:
    // The layer numbers have to agree with the names the masks are built from: 7 is found as
    // Cuttable, 10 as RaycastBlocker and 3 as Floor. Aside spans x from 2.5 to 3.5, so the forward
    // ray passes it by and a hit on it would show a query reaching too wide.
    Raycasts() {
        box(object("Cuttable", {0, 0, 5}, 7));
        box(object("Blocker", {0, 0, 10}, 10));
        box(object("Ground", {0, 0, 15}, 3));
        box(object("Ignored", {0, 0, 20}, 2));
        box(object("Aside", {3, 0, 10}, 7));
    }
    const Ray forward{{0, 0, 0}, {0, 0, 1}};
};

struct FirstHitCase {
    const char* label;
    // Only a view of the braced list. Its array lives as long as the cases array that is
    // initialised in place, so a case must not be built from a list that ends earlier.
    std::initializer_list<std::string_view> layers;
    float maxDistance;
    const char* expected;  // null: no hit
    float distance;
};

TEST_F(Raycasts, FirstHitIsOnAMaskLayerAndWithinTheLength) {
    // The floor's near face is at 15 - 0.5 = 14.5, so lengths of 14.4 and 14.6 fall just short of
    // it and just past it. An empty list of names gives a mask that hits nothing.
    const FirstHitCase cases[] = {
        {"nearest cuttable", {"Cuttable"}, kUnlimited, "Cuttable", 4.5f},
        {"floor behind the others", {"Floor"}, kUnlimited, "Ground", 14.5f},
        {"nearest of two layers", {"RaycastBlocker", "Floor"}, kUnlimited, "Blocker", 9.5f},
        {"stops short of the floor", {"Floor"}, 14.4f, nullptr, 0},
        {"just reaches the floor", {"Floor"}, 14.6f, "Ground", 14.5f},
        {"no layers", {}, kUnlimited, nullptr, 0},
    };
    for (const FirstHitCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<RaycastHit> hit =
            physics().raycast(forward, c.maxDistance, LayerMask::fromNames(c.layers));
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        // Leaves the whole test on a miss, since the checks below read through the optional.
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->name, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // The ray starts at the origin with a unit direction along z, so the z of the hit point
        // equals the distance. The normal points back towards the ray, hence -1.
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
        EXPECT_EQ(hit->collider, hit->object->getComponent<Collider>());
        // These boxes have no Rigidbody on them or on a parent, so the hit names none.
        EXPECT_EQ(hit->rigidbody, nullptr);
    }
}

TEST_F(Raycasts, DefaultMaskLeavesOutTheIgnoreRaycastLayer) {
    // Coming from z 25, the ray meets Ignored at 20.5 first and has to pass through it to reach
    // Ground at 15.5.
    const Ray fromBehind{{0, 0, 25}, {0, 0, -1}};
    EXPECT_EQ(physics().raycast(fromBehind)->object->name, "Ground");
    // The layer is left out by the default mask alone; a mask that names it does hit it.
    EXPECT_EQ(physics().raycast(fromBehind, kUnlimited, LayerMask::layer(2))->object->name,
              "Ignored");
}

TEST_F(Raycasts, OriginAndDirectionNeedNotBeUnitLength) {
    // The direction is 7 long, and the near face of Cuttable at 4.5 lies within the length of 6.
    const auto hit = physics().raycast(glm::vec3(0), glm::vec3(0, 0, 7), 6, LayerMask::all());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name, "Cuttable");
    // A zero direction points nowhere and gives no hit, even with an unlimited length and every
    // layer.
    EXPECT_FALSE(
        physics().raycast(glm::vec3(0), glm::vec3(0), kUnlimited, LayerMask::all()).has_value());
}

TEST_F(Raycasts, AllHitsHoldEveryCrossedColliderOnceWithinTheLength) {
    EXPECT_THAT(names(physics().raycastAll(forward, kUnlimited, LayerMask::all())),
                UnorderedElementsAre("Cuttable", "Blocker", "Ground", "Ignored"));
    // A length of 12 takes in the near faces at 4.5 and 9.5 but not the one at 14.5.
    EXPECT_THAT(names(physics().raycastAll(forward, 12, LayerMask::all())),
                UnorderedElementsAre("Cuttable", "Blocker"));
    // Blocker stands between the two and is left out by its layer without stopping the ray.
    const auto masked =
        physics().raycastAll(forward, kUnlimited, LayerMask::fromNames({"Cuttable", "Floor"}));
    EXPECT_THAT(names(masked), UnorderedElementsAre("Cuttable", "Ground"));
    for (const RaycastHit& h : masked)
        EXPECT_NEAR(h.distance, h.object->transform().position().z - 0.5f, 1e-3f);
}

// Two child boxes share the parent's body. From z 26 the ray meets Armour at 27.5 and Body at
// 29.5, which gives distances of 1.5 and 3.5.
TEST_F(Raycasts, EachColliderOfABodyIsHitOnItsOwn) {
    SceneObject* enemy = object("Enemy", {0, 0, 30}, 7);
    enemy->addComponent<Rigidbody>()->isKinematic = true;
    box(object("Body", {0, 0, 30}, 7, enemy));
    box(object("Armour", {0, 0, 28}, 12, enemy));
    const Ray ray{{0, 0, 26}, {0, 0, 1}};

    const auto hits = physics().raycastAll(ray, 10, LayerMask::all());
    EXPECT_THAT(names(hits), UnorderedElementsAre("Body", "Armour"));
    // The children carry no Rigidbody of their own, so the hit reports the one on their parent.
    for (const RaycastHit& h : hits) EXPECT_EQ(h.rigidbody, enemy->getComponent<Rigidbody>());

    const auto armour = physics().raycast(ray, 10, LayerMask::fromNames({"EnemyArmour"}));
    ASSERT_TRUE(armour.has_value());
    EXPECT_EQ(armour->object->name, "Armour");
    // The mask is tested against the layer of the collider's own object, so Armour in front does
    // not shield Body from a Cuttable ray.
    const auto body = physics().raycast(ray, 10, LayerMask::fromNames({"Cuttable"}));
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(body->object->name, "Body");
    EXPECT_NEAR(body->distance, 3.5f, 1e-3f);
}

TEST_F(Raycasts, TriggersAreHitUnlessIgnored) {
    SceneObject* zone = object("Zone", {0, 0, 2}, 7);
    // Zone starts at z 1.5, ahead of Cuttable at 4.5, so the nearest hit tells whether triggers
    // were counted.
    box(zone)->isTrigger = true;
    const LayerMask cuttable = LayerMask::fromNames({"Cuttable"});
    EXPECT_EQ(physics().raycast(forward, kUnlimited, cuttable)->object->name, "Zone");
    EXPECT_EQ(physics().raycast(forward, kUnlimited, cuttable, QueryTriggers::Ignore)->object->name,
              "Cuttable");
    EXPECT_THAT(names(physics().raycastAll(forward, kUnlimited, cuttable, QueryTriggers::Ignore)),
                UnorderedElementsAre("Cuttable"));
}

TEST_F(Raycasts, QueriesSeeObjectsWhereTheyAreNow) {
    SceneObject* ground = world().findObject("Ground");
    // The near face is now at 2.5, before Cuttable at 4.5. With no frame in between, a query
    // working from the old pose would still return Cuttable.
    ground->transform().setPosition({0, 0, 3});
    EXPECT_EQ(physics().raycast(forward, kUnlimited, LayerMask::all())->object->name, "Ground");
    // Ground was the one object on Floor, so after the move to layer 13 that mask finds nothing.
    ground->setLayer(13);
    EXPECT_EQ(physics().raycast(forward, kUnlimited, LayerMask::fromNames({"Floor"})),
              std::nullopt);
    // A disabled collider drops out of queries at once, and the next box behind it becomes the
    // first hit.
    ground->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(physics().raycast(forward, kUnlimited, LayerMask::all())->object->name, "Cuttable");
}

TEST_F(Raycasts, ScreenPointsCastThroughTheCamera) {
    // The size is set before any ray is made, so that {540, 960} is the exact middle of the
    // screen. The camera is not turned and looks along +z down the row, while the corner ray
    // spreads away from the boxes.
    engine().screen().width = 1080;
    engine().screen().height = 1920;
    SceneObject* eye = object("Eye", {0, 0, -2});
    Camera* camera = eye->addComponent<Camera>();
    const auto centre =
        physics().raycast(camera->screenPointToRay({540, 960}), kUnlimited, LayerMask::all());
    ASSERT_TRUE(centre.has_value());
    EXPECT_EQ(centre->object->name, "Cuttable");
    EXPECT_FALSE(physics()
                     .raycast(camera->screenPointToRay({0, 0}), kUnlimited, LayerMask::all())
                     .has_value());
}

TEST_F(Raycasts, OverlapSphereFindsCollidersTouchingItOnTheMask) {
    // Far spans z from 8.1 to 9.1, wholly inside the sphere's reach, while Cuttable ends at 5.5
    // and Blocker starts at 9.5, each just 0.2 inside it. The nearest corner of Aside is 2.5 off
    // in x and 2 in z, which makes the 3.2.
    SceneObject* far = object("Far", {0, 0, 8.6f}, 7);
    box(far);
    // Reaching z from 5.3 to 9.7: into Cuttable, Far and Blocker, not to Aside (3.2 away).
    EXPECT_THAT(physics().overlapSphere({0, 0, 7.5f}, 2.2f, LayerMask::all()),
                UnorderedElementsAre(world().findObject("Cuttable")->getComponent<Collider>(),
                                     far->getComponent<Collider>(),
                                     world().findObject("Blocker")->getComponent<Collider>()));
    EXPECT_THAT(
        physics().overlapSphere({0, 0, 7.5f}, 2.2f, LayerMask::fromNames({"RaycastBlocker"})),
        UnorderedElementsAre(world().findObject("Blocker")->getComponent<Collider>()));
    // Nothing in reach gives an empty list.
    EXPECT_TRUE(physics().overlapSphere({0, 50, 0}, 2, LayerMask::all()).empty());
    // Inside a box counts as overlapping it.
    EXPECT_THAT(physics().overlapSphere({0, 0, 5}, 0.1f, LayerMask::all()),
                UnorderedElementsAre(world().findObject("Cuttable")->getComponent<Collider>()));
}

}  // namespace
}  // namespace bw::test
