/*
 * Drives an engine with seeded random input and compares what a component in the scene heard with
 * the monkey's own tally. Touches and keys arrive through the engine's input source, while a hook
 * passed to the headless run hands the monkey the engine itself. The listener writes down what
 * reaches it, and the tests match those lines against the figures or against a second run.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/app/headless_run.h"
#include "engine/platform/app/monkey_input.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"

namespace bw::test {
namespace {

// What a scene's component hears of the monkey: the Input it reads each frame and the app's
// pauses, written as one line per happening.
struct Listener : Component {
    void update() override {
        const Input& input = engine().input();
        for (const Touch& t : input.touches()) {
            const glm::vec2 p = t.position;
            // Once false this stays false, so a single touch outside the screen anywhere in the
            // run is enough to fail the test.
            onScreen = onScreen && p.x >= 0 && p.y >= 0 && p.x <= engine().screen().width &&
                       p.y <= engine().screen().height;
            if (t.phase == TouchPhase::Began) heard.push_back("down " + std::to_string(t.fingerId));
            if (t.phase == TouchPhase::Moved) ++moves;
            if (t.phase == TouchPhase::Ended) heard.push_back("up " + std::to_string(t.fingerId));
        }
        for (Key k : {Key::Escape, Key::Back})
            if (input.keyDown(k)) heard.push_back(k == Key::Escape ? "escape" : "back");
    }
    void onApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }

    // Key, finger and pause lines share one list, so comparing two runs also compares the order in
    // which different kinds of happening came.
    std::vector<std::string> heard;
    int moves = 0;
    bool onScreen = true;
};

struct MonkeyRun {
    std::vector<std::string> heard;
    int moves = 0;
    bool onScreen = false;
    Json figures;
};

MonkeyRun runMonkey(uint32_t seed, int frames) {
    Log::setEcho(false);
    Engine engine;
    auto* listener = engine.world().createObject("Ears")->addComponent<Listener>();
    MonkeyInput monkey(seed, {Key::Escape, Key::Back});
    engine.setInputSource(&monkey);
    runHeadless(engine, frames, nullptr, [&] { monkey.beforeFrame(engine); });
    // The listener belongs to the engine's world, so its records are copied out before the engine
    // is destroyed at the end of this function.
    return {listener->heard, listener->moves, listener->onScreen, monkey.fields()};
}

int count(const std::vector<std::string>& heard, const std::string& what) {
    return int(std::count(heard.begin(), heard.end(), what));
}

TEST(MonkeyInput, TouchesKeysAndPausesArriveThroughTheInputAndThePausePath) {
    const MonkeyRun run = runMonkey(5, 3000);
    const Json& f = run.figures;
    // Every finger put down comes up again, on screen; strokes move between.
    EXPECT_EQ(count(run.heard, "down 0"), f["taps"].get<int>() + f["strokes"].get<int>());
    // The run may stop while finger 0 is still down, which leaves one "down 0" without its "up 0".
    EXPECT_LE(count(run.heard, "down 0") - count(run.heard, "up 0"), 1);
    EXPECT_GT(count(run.heard, "down 1"), 0);
    // More moves than strokes means that at least one stroke reported Moved in several frames.
    EXPECT_GT(run.moves, f["strokes"].get<int>());
    EXPECT_TRUE(run.onScreen);
    EXPECT_EQ(count(run.heard, "escape") + count(run.heard, "back"), f["keys"].get<int>());
    // Each trip away is a pause then a resume, heard by the scene.
    EXPECT_GT(f["pauses"].get<int>(), 0);
    EXPECT_EQ(count(run.heard, "pause"), f["pauses"].get<int>());
    EXPECT_EQ(count(run.heard, "resume"), f["pauses"].get<int>());
}

TEST(MonkeyInput, ASeedPlaysTheSameEveryTimeAndAnotherSeedDoesNot) {
    // Each run builds its own engine and monkey, so the seed is the only thing that differs
    // between the first and the last.
    const MonkeyRun first = runMonkey(8, 1200), again = runMonkey(8, 1200),
                    other = runMonkey(9, 1200);
    EXPECT_EQ(first.heard, again.heard);
    EXPECT_EQ(first.figures, again.figures);
    EXPECT_NE(first.heard, other.heard);
}

}  // namespace
}  // namespace bw::test
