#include <optional>
#include <vector>

#include "game/slicing/swipe_line.h"
#include "slicing_test.h"

namespace bw::test {
namespace {

class SwipeCaptureTest : public SlicingTest {
protected:
    SwipeCaptureTest() {
        makeCamera();
        // Disabled consumes accepted segments and does nothing else, so only acceptance shows.
        makeNinja(PlayerState::Disabled);
        line = world().createObject("Slicing")->addComponent<SwipeLine>();
        frames(15);  // past the first 0.2 s, when a held finger sends nothing
    }

    SwipeLine* line = nullptr;
};

struct DragCase {
    const char* what;
    float stepPixels;  // finger motion per frame
    std::optional<int> firstAcceptedStep;
};

// At the default 100 dpi a segment needs 100 / 4.2 × 0.5 ≈ 11.9 px of motion since the last
// accepted point; slower motion accumulates until it gets there.
TEST_F(SwipeCaptureTest, SegmentsNeedAboutThreeMillimetresOfMotion) {
    const std::vector<DragCase> cases = {
        {"a held finger that does not move", 0, std::nullopt},
        {"a slow drag accumulates", 3, 4},
        {"just short of the length, then past it", 11.8f, 2},
        {"just over the length", 12, 1},
    };
    const glm::vec2 origin{300, 900};
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        line->restartStrokeAt(origin);
        input().press(frame() + 1, origin);
        frames();
        std::optional<int> accepted;
        for (int step = 1; step <= 6 && !accepted; ++step) {
            const glm::vec2 at = origin + glm::vec2(c.stepPixels * float(step), 0);
            input().press(frame() + 1, at);
            frames();
            if (line->lastAcceptedPoint() != glm::vec3(origin, 0)) {
                accepted = step;
                EXPECT_EQ(line->lastAcceptedPoint(), glm::vec3(at, 0));
            }
        }
        EXPECT_EQ(accepted, c.firstAcceptedStep);
        input().release(frame() + 1, origin);
        frames(2);
    }
}

TEST_F(SwipeCaptureTest, NothingIsCapturedWhileTheGameIsFrozen) {
    const glm::vec2 origin{300, 900};
    line->restartStrokeAt(origin);
    engine().time().setTimeScale(0);
    input().swipe(frame() + 1, {origin, origin + glm::vec2(200, 0)}, 5);
    frames(8);
    EXPECT_EQ(line->lastAcceptedPoint(), glm::vec3(origin, 0));
}

}  // namespace
}  // namespace bw::test
