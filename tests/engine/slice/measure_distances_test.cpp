#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/slice/array_passes.h"

namespace bw::test {
namespace {

// The wide pass against the plain dot product, for every count from one vertex to past several
// blocks: each lane, each block and the vertices after the last whole block. Far from the
// origin, where a term summed in another order would change the bits.
TEST(MeasureDistances, GivesTheBitsOfTheDotProductAndTheBoundsAtEveryCount) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> offset(-3, 3);
    const glm::vec3 centre(2e4f, -1e4f, 3e3f);
    const glm::vec3 n = glm::normalize(glm::vec3(0.3f, -1, 0.7f));
    const glm::vec3 origin = centre + glm::vec3(0.25f, 0.5f, -0.75f);
    for (size_t count = 1; count <= 41; ++count) {
        SCOPED_TRACE(count);
        std::vector<glm::vec3> positions(count);
        for (glm::vec3& p : positions)
            p = centre + glm::vec3(offset(random), offset(random), offset(random));
        std::vector<float> distances(count + 1, -1.0f);
        glm::vec3 lo, hi;
        measureDistances(positions, n, origin, distances.data(), lo, hi);
        glm::vec3 low = positions[0], high = positions[0];
        for (size_t v = 0; v < count; ++v) {
            ASSERT_EQ(distances[v], glm::dot(n, positions[v] - origin)) << "vertex " << v;
            low = glm::min(low, positions[v]);
            high = glm::max(high, positions[v]);
        }
        EXPECT_EQ(distances[count], -1.0f) << "written past the last vertex";
        EXPECT_EQ(lo, low);
        EXPECT_EQ(hi, high);
    }
}

}  // namespace
}  // namespace bw::test
