/*
 * Exercises the per-frame time totals directly, then through a headless run that logs its slow
 * frames. Times are added under a system name and gather in one total per name until the next
 * frame begins. The tracing switch is process-wide, so the fixture turns it off after each test
 * and none starts with tracing left on by another.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/platform/app/headless_run.h"
#include "engine/platform/base/frame_trace.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"

namespace bw::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

class FrameTraceTest : public ::testing::Test {
protected:
    ~FrameTraceTest() override { FrameTrace::setEnabled(false); }
};

TEST_F(FrameTraceTest, ListsSystemsLargestFirstWithTheirTimesSummed) {
    FrameTrace::setEnabled(true);
    FrameTrace::add("physics", 0.5);
    FrameTrace::add("skinning", 0.75);
    FrameTrace::add("physics", 0.5);
    // The same name from another literal still counts as one system.
    static const char kOtherPhysics[] = "physics";
    FrameTrace::add(kOtherPhysics, 0.25);
    // 0.5 + 0.5 + 0.25 gives physics 1.25 ms, which puts it first although skinning had the
    // largest single addition.
    EXPECT_EQ(FrameTrace::describe(), "physics 1.250 ms, skinning 0.750 ms");
    FrameTrace::beginFrame();
    EXPECT_EQ(FrameTrace::describe(), "");
}

TEST_F(FrameTraceTest, ScopesCountOnlyWhileTracing) {
    { TraceScope untraced("navigation"); }
    FrameTrace::setEnabled(true);
    EXPECT_EQ(FrameTrace::describe(), "");
    { TraceScope traced("navigation"); }
    EXPECT_THAT(FrameTrace::describe(), HasSubstr("navigation "));
}

// Every frame is above a threshold of zero, so each is logged with what it spent its time on.
TEST_F(FrameTraceTest, AHeadlessRunLogsItsSlowFramesOnlyWhenAsked) {
    Log::setEcho(false);
    Log::clear();
    Engine engine;
    struct Busy : Component {
        void update() override { TraceScope trace("busy"); }
    };
    engine.world().createObject("Worker")->addComponent<Busy>();
    runHeadless(engine, 3);
    EXPECT_FALSE(Log::contains("slow frame"));

    ::setenv("BW_TRACE_FRAMES_MS", "0", 1);
    runHeadless(engine, 2);
    ::unsetenv("BW_TRACE_FRAMES_MS");
    // The engine keeps its frame count between runs: the first run took frames 1 to 3, so these
    // two are 4 and 5.
    EXPECT_TRUE(Log::contains("slow frame 4: "));
    EXPECT_THAT(Log::lines().back().text, AllOf(HasSubstr("slow frame 5: "), HasSubstr("busy ")));
    EXPECT_FALSE(FrameTrace::enabled());
}

}  // namespace
}  // namespace bw::test
