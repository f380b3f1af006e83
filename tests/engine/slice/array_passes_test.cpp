#include "engine/slice/internal/array_passes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace bw::test {
namespace {

// The build this CPU picks and the four-lane one that CPUs without AVX2 run: both are checked
// here, whatever the machine.
constexpr PassLanes kLanes[] = {PassLanes::widest, PassLanes::four};

// Against the plain dot product, for every count from one vertex to past several blocks: each
// lane, each block and the vertices after the last whole block. Far from the origin, where a
// term summed in another order would change the bits.
TEST(MeasureDistances, GivesTheBitsOfTheDotProductAndTheBoundsAtEveryCount) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> offset(-3, 3);
    const glm::vec3 centre(2e4f, -1e4f, 3e3f);
    const glm::vec3 n = glm::normalize(glm::vec3(0.3f, -1, 0.7f));
    const glm::vec3 origin = centre + glm::vec3(0.25f, 0.5f, -0.75f);
    for (const PassLanes lanes : kLanes)
        for (size_t count = 1; count <= 41; ++count) {
            SCOPED_TRACE(testing::Message()
                         << "count " << count << ", four lanes " << (lanes == PassLanes::four));
            std::vector<glm::vec3> positions(count);
            for (glm::vec3& p : positions)
                p = centre + glm::vec3(offset(random), offset(random), offset(random));
            std::vector<float> distances(count + 1, -1.0f);
            glm::vec3 lo, hi;
            measureDistances(positions, n, origin, distances.data(), lo, hi, lanes);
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

struct Placed {
    std::vector<uint32_t> places;
    std::vector<VertexRun> runs;
    uint32_t above = 0;
    bool below = false;
};

// One vertex at a time, as the passes' blocks must come out.
Placed placeOneByOne(const std::vector<float>& distances, float tol) {
    Placed out;
    for (uint32_t v = 0; v < distances.size(); ++v) {
        const bool above = distances[v] > tol;
        out.below |= distances[v] < -tol;
        out.places.push_back(above ? out.above | kAboveBit : v - out.above);
        if (out.runs.empty() || out.runs.back().half != int(above))
            out.runs.push_back({v, int(above)});
        out.above += above;
    }
    return out;
}

// Runs of every length from one vertex up, starting on either side, some vertices within the
// tolerance (on the plane: placed below, and not below it), at every count past a few blocks of
// eight: where a run ends inside a block, on its edge, or after the last whole block.
TEST(PlaceVertices, PlacesEveryVertexAndNotesEveryRunAsOneByOne) {
    std::mt19937 random(11);
    const float tol = 0.01f;
    for (const PassLanes lanes : kLanes)
        for (uint32_t count = 1; count <= 70; ++count)
            for (int trial = 0; trial < 6; ++trial) {
                SCOPED_TRACE(testing::Message() << "count " << count << ", trial " << trial
                                                << ", four lanes " << (lanes == PassLanes::four));
                std::vector<float> distances;
                bool above = trial % 2 == 0;
                const int longest = 1 + trial * 4;
                while (distances.size() < count) {
                    const int length = 1 + int(random() % uint32_t(longest));
                    for (int k = 0; k < length && distances.size() < count; ++k) {
                        const float onPlane = random() % 7 == 0 ? 0.005f : 1.0f;
                        distances.push_back((above ? 1.0f : -1.0f) * onPlane);
                    }
                    above = !above;
                }
                std::vector<uint32_t> places(count + 1, 0xdeadbeef);
                std::vector<VertexRun> runs;
                bool below = false;
                const uint32_t aboveCount =
                    placeVertices(distances.data(), count, tol, places.data(), runs, below, lanes);
                const Placed expected = placeOneByOne(distances, tol);
                EXPECT_EQ(aboveCount, expected.above);
                EXPECT_EQ(below, expected.below);
                EXPECT_EQ(places[count], 0xdeadbeef) << "written past the last vertex";
                places.pop_back();
                ASSERT_EQ(places, expected.places);
                ASSERT_EQ(runs.size(), expected.runs.size());
                for (size_t r = 0; r < runs.size(); ++r) {
                    EXPECT_EQ(runs[r].begin, expected.runs[r].begin) << "run " << r;
                    EXPECT_EQ(runs[r].half, expected.runs[r].half) << "run " << r;
                }
            }
}

// A block moves whole only when its least and greatest index name vertices on one side with
// nothing of the other side between them.
BlockMove moveOneByOne(const uint32_t* indices, const std::vector<uint32_t>& place) {
    const auto [least, most] = std::minmax_element(indices, indices + kBlockIndices);
    BlockMove move;
    if (*most >= place.size()) return move;
    move.inRange = true;
    const uint32_t a = *least, b = *most, from = place[a], to = place[b];
    if ((from ^ to) >= kAboveBit || to - from != b - a) return move;
    move.half = from & kAboveBit;
    move.shift = (from & kIndexBits) - a;
    return move;
}

template <size_t kWidth>
void expectMovesAsOneByOne(const char* name) {
    SCOPED_TRACE(name);
    // 200 vertices: a run below, one above, and below again.
    std::vector<uint32_t> place(200);
    uint32_t aboveCount = 0;
    for (uint32_t v = 0; v < place.size(); ++v) {
        const bool above = v >= 80 && v < 150;
        place[v] = above ? aboveCount | kAboveBit : v - aboveCount;
        aboveCount += above;
    }
    const struct {
        const char* name;
        uint32_t least, most;  // of the block's indices
        uint32_t stray;        // put in at the block's last lane, or 0 for none
    } cases[] = {
        {"below, in the first run", 3, 60, 0},
        {"above", 85, 140, 0},
        {"below, in the last run", 150, 199, 0},
        {"across a change of side", 60, 100, 0},
        {"spanning the run above", 70, 160, 0},
        {"an index past the last vertex", 10, 40, 200},
        {"an index past 2^31", 10, 40, 0x80000005u},
        {"the greatest index there is", 10, 40, 0xffffffffu},
    };
    std::mt19937 random(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The least and greatest at every lane, so each lane of the reduction counts.
        for (size_t lane = 0; lane < kBlockIndices; ++lane) {
            std::vector<uint32_t> block(kBlockIndices);
            for (uint32_t& index : block) index = c.least + random() % (c.most - c.least + 1);
            block[lane] = c.least;
            block[(lane + 17) % kBlockIndices] = c.most;
            if (c.stray != 0) block[(lane + 5) % kBlockIndices] = c.stray;
            const BlockMove expected = moveOneByOne(block.data(), place);
            const BlockMove move =
                moveOfBlock<kWidth>(block.data(), place.data(), rangeLimit(uint32_t(place.size())));
            ASSERT_EQ(move.inRange, expected.inRange) << "lane " << lane;
            ASSERT_EQ(move.half, expected.half) << "lane " << lane;
            if (expected.half != kMixedBlock) {
                ASSERT_EQ(move.shift, expected.shift) << "lane " << lane;
            }
        }
    }
}

TEST(MoveOfBlock, MovesABlockWholeOnlyWhenItLiesInOneRunOfOneSide) {
    expectMovesAsOneByOne<4>("four lanes");
    expectMovesAsOneByOne<8>("eight lanes");
}

}  // namespace
}  // namespace bw::test
