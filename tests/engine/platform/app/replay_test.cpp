/*
 * Records a scripted run to a file, plays the file into a fresh engine and requires a component in
 * the scene to witness the same thing both times. Recording hangs on a recorder installed in the
 * engine; playback feeds input, app events and step lengths back through the input source and the
 * hooks of the headless run. The remaining tests give the reader malformed text and unsuitable
 * files, and expect no result plus a report that names the problem.
 */
#include <gmock/gmock.h>

#include <sys/stat.h>
#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/app/headless_run.h"
#include "engine/platform/app/replay_file.h"
#include "engine/platform/app/replay_input.h"
#include "engine/platform/app/replay_recorder.h"
#include "engine/platform/base/log.h"
#include "engine/platform/scripted_input.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

using ::testing::HasSubstr;

// Every frame's input and app events as a scene's component sees them, bit for bit.
struct Witness : Component {
    void update() override {
        const Input& input = engine().input();
        std::string frame;
        // Positions are written as the bits of their floats, so a difference in the last binary
        // digit shows up where rounded decimals would hide it.
        for (const Touch& t : input.touches())
            frame += std::to_string(t.fingerId) + ":" + std::to_string(int(t.phase)) + "@" +
                     std::to_string(std::bit_cast<uint32_t>(t.position.x)) + "," +
                     std::to_string(std::bit_cast<uint32_t>(t.position.y)) + " ";
        for (int k = 0; k < int(Key::Count); ++k)
            if (input.keyHeld(Key(k))) frame += "key" + std::to_string(k) + " ";
        // Step times are compared to six decimals, so 1/60 s reads 0.016667.
        frame += std::to_string(engine().time().unscaledDeltaTime());
        seen.push_back(frame);
    }
    // Pauses go into the same list as the frames, so a pause replayed one frame early or late
    // makes the lists differ.
    void onApplicationPause(bool paused) override { seen.push_back(paused ? "away" : "back"); }

    std::vector<std::string> seen;
};

constexpr int kFrames = 90;

// Fingers, keys, odd positions, a trip to the background and a long frame, recorded into `file`.
std::vector<std::string> recordRun(const std::filesystem::path& file) {
    Engine engine;
    auto* witness = engine.world().createObject("Witness")->addComponent<Witness>();
    ScriptedInput script;
    // Values such as 0.1 and 333.333 have no exact binary form, so a recording that dropped digits
    // would read back as different bits.
    script.swipe(3, {{0.1f, 1919.9f}, {1079.99f, 1e-3f}, {333.333f, 777.7f}}, 20);
    script.tap(10, {12.5f, 40.25f}, 2);
    script.key(30, Key::Escape);
    script.key(31, Key::T);
    script.tap(60, {540, 960});
    engine.setInputSource(&script);
    ReplayFile header;
    header.seed = 77;
    header.contentHash = 0x0123456789abcdefu;
    header.scene = "4";
    header.levels = 3;
    auto& recorder =
        engine.install<ReplayRecorder>(engine, std::ofstream(file), file.string(), header);
    // The trip away and back falls inside one hook call and takes up no frame of its own. Frame 50
    // lasts 0.09 s where the others last 1/60 s, so a replay that assumed a constant step would
    // not match.
    runHeadless(
        engine, kFrames, nullptr,
        [&] {
            if (engine.time().frameCount() == 40) {
                engine.setPaused(true);
                engine.setPaused(false);
            }
        },
        [](int frame) { return frame == 50 ? 0.09f : 1.0f / 60.0f; });
    // The frame count given here is what reads back as endFrame, which replayRun needs to know how
    // long to play.
    recorder.finish(kFrames);
    return witness->seen;
}

// Plays the events into a new engine with the same witness. The input source gives touches and
// keys, beforeFrame gets the engine, and stepOf supplies each frame's length. The file must have
// an endFrame, since it is dereferenced without a check.
std::vector<std::string> replayRun(const ReplayFile& file) {
    Engine engine;
    auto* witness = engine.world().createObject("Witness")->addComponent<Witness>();
    ReplayInput input(file.events);
    engine.setInputSource(&input);
    runHeadless(
        engine, *file.endFrame, nullptr, [&] { input.beforeFrame(engine); },
        [&](int frame) { return input.stepOf(frame); });
    return witness->seen;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class Replay : public ::testing::Test {
protected:
    void SetUp() override { Log::setEcho(false); }
    // The log is shared by the whole process, so it is emptied and its echo restored for the tests
    // that follow.
    void TearDown() override {
        Log::clear();
        Log::setEcho(true);
    }
    ScratchFolder folder;
};

TEST_F(Replay, ARecordingPlaysBackTheSameInputFrameByFrame) {
    const std::vector<std::string> recorded = recordRun(folder / "run.replay");
    std::vector<std::string> problems;
    const std::optional<ReplayFile> file = ReplayFile::read(folder / "run.replay", problems);
    ASSERT_TRUE(file) << joined(problems);
    EXPECT_EQ(file->seed, 77u);
    EXPECT_EQ(file->contentHash, 0x0123456789abcdefu);
    EXPECT_EQ(file->scene, "4");
    EXPECT_EQ(file->levels, 3);
    // recordRun leaves the header's screen alone, so the width expected here is that of a default
    // Screen.
    EXPECT_EQ(file->screen.width, Screen{}.width);
    EXPECT_EQ(file->endFrame, kFrames);
    EXPECT_EQ(replayRun(*file), recorded);
}

// Each bad line is reported with the file and its number, and nothing is played.
TEST_F(Replay, BadLinesAreReportedWithFileAndLine) {
    const std::string head =
        "bladewarp replay 1\nseed 1\ncontent 00000000000000ff\nscene 0\nlevels 1\n";
    // Each report is only a part of the expected message, so the wording after it may change
    // freely. Several cases sit just past a limit: 4294967296 is 2^32, one more than an unsigned
    // 32-bit number can hold.
    const struct {
        const char* name;
        std::string text;
        const char* report;
    } cases[] = {
        {"not a replay", "hello\n", "r:1: not a replay"},
        {"empty", "", "r:1: empty"},
        {"no content", "bladewarp replay 1\nseed 1\n", "no content line"},
        {"seed out of range", head + "seed 4294967296\n", "r:6: seed needs"},
        {"short hash", "bladewarp replay 1\ncontent 12\n", "r:2: content needs 16 hex"},
        {"events out of order", head + "9 press A\n8 press A\n", "r:7: an event before"},
        {"finger out of range", head + "1 touch 64 1 1\n", "r:6: touch needs a finger"},
        {"not a number", head + "1 touch 0 nan 1\n", "r:6: touch needs"},
        {"off any screen", head + "1 lift 0 1 2000000\n", "r:6: lift needs"},
        {"unknown key", head + "1 press Hyper\n", "r:6: press needs a key name"},
        {"unknown event", head + "1 explode\n", "r:6: unknown event \"explode\""},
        {"a step too long", head + "1 step 1.5\n", "r:6: step needs 0 to 1 seconds"},
        {"a negative frame", head + "-1 away\n", "r:6: not a known line"},
        {"after the end", head + "end 5\n6 away\n", "r:7: a line after the end"},
        {"end before an event", head + "9 away\nend 5\n", "r:7: end needs"},
        {"a long line", head + "1 away" + std::string(200, ' ') + "\n", "r:6: a line longer"},
        {"a blank line", head + "\n1 away\n", "r:6: an empty line"},
        {"bad screen", head + "screen 0 10 0 0 0 0 0\n", "r:6: screen needs"},
    };
    for (const auto& c : cases) {
        // A fresh list for each case, so a report left by an earlier one cannot satisfy the match.
        std::vector<std::string> problems;
        EXPECT_FALSE(ReplayFile::parse(c.text, "r", problems)) << c.name;
        EXPECT_THAT(joined(problems), HasSubstr(c.report)) << c.name;
    }
    // Many bad lines give a bounded report.
    std::string many = head;
    for (int i = 0; i < 1000; ++i) many += "1 wobble\n";
    std::vector<std::string> problems;
    EXPECT_FALSE(ReplayFile::parse(many, "r", problems));
    EXPECT_EQ(problems.size(), ReplayFile::kMaxProblems);
}

TEST_F(Replay, OnlyARegularFileWithinTheCapIsRead) {
    std::vector<std::string> problems;
    EXPECT_FALSE(ReplayFile::read(folder / "missing", problems));
    EXPECT_THAT(joined(problems), HasSubstr("missing: not a file"));

    // A FIFO would keep the game waiting for a writer.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(ReplayFile::read(folder / "pipe", problems));

    // Sparse, so the test writes nothing to speak of.
    { std::ofstream(folder / "huge") << "bladewarp replay 1\n"; }
    // One byte over the cap is the smallest size that has to be refused. The first line is a valid
    // opening, so the refusal must come from the size.
    std::filesystem::resize_file(folder / "huge", ReplayFile::kMaxBytes + 1);
    EXPECT_FALSE(ReplayFile::read(folder / "huge", problems));
    EXPECT_THAT(joined(problems), HasSubstr("larger than"));
}

}  // namespace
}  // namespace bw::test
