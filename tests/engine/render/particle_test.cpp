/*
 * Runs particle systems inside a real engine and checks emission, lifetime, appearance, motion,
 * contacts and the mesh they are drawn with. Most tests take a system from the fixture, set its
 * public fields, then play it or emit directly, advance whole frames and count or inspect the live
 * particles. Long lifetimes are used where the count must equal the number emitted. Contact tests
 * listen through a callback, once with the plain floor and once with an installed surface query.
 */
#include "engine/render/particle_system.h"
#include "engine/render/surface_query.h"
#include "render_fixture.h"

namespace bw::test {
namespace {

// Shared set-up: one helper makes a system that stays idle until a test plays it or emits, the
// other advances game time.
class ParticleTest : public RenderTest {
protected:
    ParticleSystem* addSystem(const glm::vec3& position = {0, 5, 0}) {
        SceneObject* o = world().createObject("Particles");
        o->transform().setPosition(position);
        o->setActive(false);  // set up before it wakes
        auto* p = o->addComponent<ParticleSystem>();
        p->playOnAwake = false;
        // A fixed seed repeats the same random draws on each run, so checks on random colours
        // cannot fail by chance.
        p->randomSeed = 11;
        o->setActive(true);
        return p;
    }
    // Runs whole frames until `seconds` of game time have passed.
    void runFor(double seconds) {
        // Game time, so a slowed clock needs more frames for the same span. The small tolerance in
        // the loop avoids an extra frame when summed steps land a hair below the end.
        const double end = engine().time().time() + seconds;
        while (engine().time().time() + 1e-9 < end) frames();
    }
};

TEST_F(ParticleTest, ABurstLivesItsLifetimeInScaledTime) {
    engine().time().setTimeScale(0.1f);
    ParticleSystem* p = addSystem();
    p->bursts = {{0, 20}};
    p->startLifetime = {1, 1};
    // Scales the range above: 1 s becomes the 1.5 s checked on each particle.
    p->startLifetimeMultiplier = 1.5f;
    p->play();
    frames();
    EXPECT_EQ(p->particleCount(), 20u);
    for (const Particle& q : p->particles()) EXPECT_FLOAT_EQ(q.lifetime, 1.5f);
    runFor(1.4);  // 14 seconds of real time
    EXPECT_EQ(p->particleCount(), 20u) << "at a tenth of the speed they are still alive";
    EXPECT_GT(engine().time().unscaledTime(), 13.9);
    // 1.4 + 0.15 passes the 1.5 s lifetime.
    runFor(0.15);
    EXPECT_EQ(p->particleCount(), 0u);
    EXPECT_FALSE(p->isPlaying()) << "a finished cycle without particles is over";
}

TEST_F(ParticleTest, RateOverTimeEmitsEvenlyAndStopsAtTheEndOfACycle) {
    ParticleSystem* p = addSystem();
    p->rateOverTime = 30;
    p->duration = 1;
    // Far longer than the test, so no particle dies and the live count equals the number emitted.
    p->startLifetime = {10, 10};
    p->play();
    runFor(0.5);
    // 30 per second for half a second; one either way allows for the frame at the boundary.
    EXPECT_NEAR(double(p->particleCount()), 15, 1);
    // Now 1.5 s in, but the cycle lasted 1 s, so 30 were emitted and not 45.
    runFor(1);
    EXPECT_NEAR(double(p->particleCount()), 30, 1);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying()) << "until its particles are gone";
}

TEST_F(ParticleTest, ALoopingSystemBurstsEveryCycle) {
    ParticleSystem* p = addSystem();
    p->looping = true;
    p->duration = 0.5f;
    p->bursts = {{0, 5}, {0.25f, 3}};
    p->startLifetime = {100, 100};
    p->play();
    runFor(1.6);  // cycles starting at 0, 0.5, 1.0 and 1.5
    // The burst of 5 fires at 0, 0.5, 1.0 and 1.5; the burst of 3 at 0.25, 0.75 and 1.25, its next
    // being due at 1.75. That makes 20 + 9 = 29.
    EXPECT_EQ(p->particleCount(), 4u * 5u + 3u * 3u);
}

TEST_F(ParticleTest, MaxParticlesCapsEveryWayOfEmitting) {
    ParticleSystem* p = addSystem();
    p->maxParticles = 12;
    p->startLifetime = {100, 100};
    p->bursts = {{0, 10}};
    p->play();
    frames();
    // Ten are alive already, so only two of these fit under the limit of 12.
    p->emit(10);
    EXPECT_EQ(p->particleCount(), 12u);
}

TEST_F(ParticleTest, StopRestartAndClear) {
    ParticleSystem* p = addSystem();
    p->looping = true;
    p->rateOverTime = 60;
    p->startLifetime = {0.5f, 0.5f};
    p->play();
    runFor(0.3);
    // About 18 by now: 60 per second for 0.3 s, with none yet at the end of its 0.5 s life.
    const size_t alive = p->particleCount();
    ASSERT_GT(alive, 10u);
    p->stop();
    EXPECT_FALSE(p->isPlaying());
    frames();
    EXPECT_LE(p->particleCount(), alive) << "no new ones";
    EXPECT_GT(p->particleCount(), 0u) << "the live ones play out";
    // Longer than a whole lifetime, so even the last one emitted has died.
    runFor(0.6);
    EXPECT_EQ(p->particleCount(), 0u);
    p->restart();
    EXPECT_TRUE(p->isPlaying());
    runFor(0.2);
    EXPECT_GT(p->particleCount(), 0u);
    // With true the live particles go at once, without running another frame.
    p->stop(true);
    EXPECT_EQ(p->particleCount(), 0u);
}

TEST_F(ParticleTest, EmitWorksWithoutPlaying) {
    ParticleSystem* p = addSystem();
    p->emit(7);
    EXPECT_EQ(p->particleCount(), 7u);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleTest, StartColoursComeFromTheirMode) {
    ParticleSystem* p = addSystem();
    p->startColour = {1, 0, 0, 1};
    p->startColour2 = {0, 0, 1, 1};
    p->startColourMode = ParticleColourMode::Constant;
    p->emit(5);
    for (const Particle& q : p->particles()) EXPECT_EQ(q.startColour, p->startColour);
    // Without this the particles of the previous mode would stay in the list and be checked
    // against the next one.
    p->clear();
    p->startColourMode = ParticleColourMode::RandomBetweenTwo;
    p->emit(50);
    // Mixing red and blue by t gives red 1 - t and blue t, which always add up to 1. The extremes
    // then show that the 50 picks spread along the line and do not cluster at one point.
    float lowest = 1, highest = 0;
    for (const Particle& q : p->particles()) {
        EXPECT_NEAR(q.startColour.r + q.startColour.b, 1, 1e-5f) << "on the line between the two";
        lowest = std::min(lowest, q.startColour.r);
        highest = std::max(highest, q.startColour.r);
    }
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
    p->clear();
    p->startColourMode = ParticleColourMode::RandomFromGradient;
    // Both keys are the same green, so the expected colour does not depend on which point is
    // picked.
    p->startGradient = {{{0, {0, 1, 0, 1}}, {1, {0, 1, 0, 1}}}};
    p->emit(3);
    for (const Particle& q : p->particles()) EXPECT_EQ(q.startColour, glm::vec4(0, 1, 0, 1));
}

TEST_F(ParticleTest, ColourAndSizeFollowTheirCurvesOverLife) {
    ParticleSystem* p = addSystem();
    p->startColour = {1, 0.5f, 0.5f, 1};
    p->colourOverLifetime = Gradient::between({1, 1, 1, 1}, {1, 1, 1, 0});
    p->startSize = {2, 2};
    p->sizeOverLifetime.keys = {{0, 1}, {1, 0.5f}};
    // A quarter of the way from alpha 1 to 0 is 0.75.
    EXPECT_EQ(p->colourOverLifetime.evaluate(0.25f), glm::vec4(1, 1, 1, 0.75f));
    // Built by hand at age 1 of 2, so the curves are read at 0.5. Alpha becomes 0.5, and the size
    // is 2 times 0.75, the middle of 1 and 0.5.
    Particle halfway;
    halfway.lifetime = 2;
    halfway.age = 1;
    halfway.startColour = p->startColour;
    halfway.startSize = 2;
    EXPECT_EQ(p->colourOf(halfway), glm::vec4(1, 0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(p->sizeOf(halfway), 1.5f);
}

TEST_F(ParticleTest, GravityPullsAndLocalParticlesMoveWithTheirObject) {
    ParticleSystem* local = addSystem({0, 10, 0});
    ParticleSystem* world = addSystem({0, 10, 0});
    world->simulationSpace = ParticleSpace::World;
    for (ParticleSystem* p : {local, world}) {
        p->gravity = 1;
        // No speed and no spawn radius: each particle starts exactly at its object, and gravity
        // alone moves it.
        p->startSpeed = {0, 0};
        p->shapeRadius = 0;
        p->startLifetime = {10, 10};
        p->emit(1);
    }
    runFor(1);
    // A fall of one second covers 9.81 / 2, about 4.9, from a height of 10. The tolerance leaves
    // room for motion computed in frame-sized steps.
    EXPECT_NEAR(world->particles()[0].position.y, 10 - 9.81f / 2, 0.2f);
    // Both objects move only after the fall. The local particle's stored position is relative, so
    // transforming it picks up the new x of 5, while the world particle keeps x at 0.
    local->transform().setPosition({5, 10, 0});
    world->transform().setPosition({5, 10, 0});
    EXPECT_NEAR(local->transform().transformPoint(local->particles()[0].position).x, 5, 1e-4f);
    EXPECT_NEAR(world->particles()[0].position.x, 0, 1e-4f)
        << "world particles stay where they are";
}

TEST_F(ParticleTest, ParticlesMeetTheFloorPlaneAndReportWhere) {
    ParticleSystem* p = addSystem({0, 1, 0});
    p->collideWithFloor = true;
    p->floorHeight = 0.25f;
    p->gravity = 1;
    p->bounce = 0;
    p->shapeRadius = 0;
    p->startSpeed = {0, 0};
    p->startLifetime = {5, 5};
    std::vector<ParticleContact> contacts;
    p->floorContact.add([&](const ParticleContact& c) { contacts.push_back(c); });
    p->emit(3);
    // The drop from 1 to 0.25 takes about 0.4 s, so all three land well within this.
    runFor(1);
    ASSERT_EQ(contacts.size(), 3u) << "each particle once (no bounce, so it comes to rest)";
    for (const ParticleContact& c : contacts) {
        EXPECT_NEAR(c.point.y, 0.25f, 1e-4f);
        // The contact reports the speed on arrival, about -3.8 after falling 0.75; with no bounce,
        // a value taken afterwards would be near zero.
        EXPECT_LT(c.velocity.y, -1);
        EXPECT_EQ(c.normal, glm::vec3(0, 1, 0));
    }
    // Positions are relative to the object at height 1, hence the + 1 to get world height.
    for (const Particle& q : p->particles())
        EXPECT_GE(q.position.y + 1, 0.25f) << "none fell through";
}

// Stands in for the physics module's query: a slope that only the "Floor" layer has.
class FakeSurfaces : public EngineSystem, public SurfaceQuery {
public:
    std::optional<SurfaceHit> castSegment(const glm::vec3& /*from*/, const glm::vec3& to,
                                          uint32_t mask) const override {
        // Recorded for the test to read and not used to choose the answer. The list is mutable
        // because the query is const.
        masks.push_back(mask);
        // Only the segment's end decides: above height 2 there is no hit, otherwise the hit lies
        // at height 2 under or over that end.
        if (to.y > 2) return std::nullopt;
        return SurfaceHit{{to.x, 2, to.z}, glm::normalize(glm::vec3(1, 1, 0))};
    }
    mutable std::vector<uint32_t> masks;
};

TEST_F(ParticleTest, AnInstalledSurfaceQueryReplacesTheFloorPlane) {
    auto& surfaces = engine().install<FakeSurfaces>();
    ParticleSystem* p = addSystem({0, 3, 0});
    p->collideWithFloor = true;
    p->collisionLayers = {"Floor", "Cuttable"};
    p->gravity = 1;
    p->startSpeed = {0, 0};
    p->startLifetime = {5, 5};
    // Each particle can therefore report one contact at most, which makes the count of 4 exact.
    p->lifetimeLoss = 1;  // a contact ends the particle
    int contacts = 0;
    p->floorContact.add([&](const ParticleContact& c) {
        ++contacts;
        EXPECT_FLOAT_EQ(c.point.y, 2);
    });
    p->emit(4);
    runFor(1);
    EXPECT_EQ(contacts, 4);
    EXPECT_EQ(p->particleCount(), 0u);
    ASSERT_FALSE(surfaces.masks.empty());
    // Both layer names are folded into one mask with bits 3 and 7 set: 8 + 128 = 136.
    EXPECT_EQ(surfaces.masks[0], (1u << 3) | (1u << 7));
}

TEST_F(ParticleTest, ParticlesAreDrawnAsCameraFacingQuads) {
    addCamera({0, 5, -10}, {0, 5, 0});
    ParticleSystem* p = addSystem();
    p->startSize = {1, 1};
    p->emit(6);
    frames();
    const auto draws = drawsOf(p);
    // All six particles share a single draw.
    ASSERT_EQ(draws.size(), 1u);
    const Mesh& m = *draws[0].mesh;
    // Four vertices and two triangles per particle. The loop at the end relies on this grouping:
    // it steps by four and compares the depth of two corners of each quad.
    EXPECT_EQ(m.vertexCount(), 24u);
    EXPECT_EQ(m.triangleCount(), 12u);
    EXPECT_EQ(draws[0].blend, BlendMode::Alpha) << "the default particle material blends";
    EXPECT_TRUE(draws[0].twoSided);
    // Every quad lies in a plane facing the camera (the camera looks down +Z).
    for (size_t i = 0; i < m.vertexCount(); i += 4)
        EXPECT_NEAR(m.positions[i].z, m.positions[i + 2].z, 1e-5f);
}

}  // namespace
}  // namespace bw::test
