/*
 * Drops the same seeded heap twice, rebuilding the engine before each run, and compares the final
 * positions with no tolerance. The positions are copied out as plain vectors, so the first result
 * outlives the engine it came from.
 */
#include <gmock/gmock.h>

#include "engine/scene/scene_object.h"
#include "engine/time/random.h"
#include "physics_fixture.h"

namespace bw::test {
namespace {

class Determinism : public PhysicsTest {
protected:
    // A tumbling heap of boxes and balls from seeded spots; where each is after two seconds.
    std::vector<glm::vec3> heapAfterTwoSeconds() {
        EngineOptions options;
        options.contentDir = BW_TEST_FIXTURES "/physics";
        options.seed = 7;
        // The old engine goes before the new one is built; assignment alone would have both alive
        // at once. physics_ must then be set again before anything uses it.
        engine_.reset();
        engine_ = std::make_unique<Engine>(options);
        physics_ = &installPhysics(*engine_);
        floor();
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 40; ++i) {
            // Braced lists are evaluated left to right, so the seeded numbers land in the same
            // coordinates and angles on both runs.
            Random& random = engine().random();
            const glm::vec3 at{random.range(-2.0f, 2.0f), random.range(1.0f, 6.0f),
                               random.range(-2.0f, 2.0f)};
            SceneObject* o = object("Piece", at);
            o->transform().setEulerAngles(
                {random.range(0.0f, 360.0f), random.range(0.0f, 360.0f), 0});
            if (i % 2)
                o->addComponent<SphereCollider>()->radius = 0.4f;
            else
                box(o, {0.8f, 0.5f, 0.6f});
            bodies.push_back(o->addComponent<Rigidbody>());
        }
        steps(100);
        std::vector<glm::vec3> out;
        for (Rigidbody* r : bodies) out.push_back(r->transform().position());
        return out;
    }
};

TEST_F(Determinism, SameSceneGivesTheSamePosesToTheBit) {
    const std::vector<glm::vec3> first = heapAfterTwoSeconds();
    const std::vector<glm::vec3> second = heapAfterTwoSeconds();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "piece " << i;
}

}  // namespace
}  // namespace bw::test
