#include "engine/platform/app/monkey_input.h"

#include <nlohmann/json.hpp>

#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace bw {

namespace {

// Chances of each action, out of 100 (the rest of the hundred: doing nothing for a while).
constexpr int kTapChance = 35;
constexpr int kStrokeChance = 35;
constexpr int kKeyChance = 10;
constexpr int kPauseChance = 5;
constexpr int kSecondFingerChance = 15;  // of strokes

constexpr int kMaxStrokePoints = 6;
constexpr int kMaxStrokeFrames = 45;  // frames
constexpr int kMaxRest = 20;          // frames between actions
constexpr int kMaxIdle = 90;          // frames of doing nothing

}  // namespace

MonkeyInput::MonkeyInput(uint32_t seed, std::vector<Key> keys)
    : seed_(seed), keys_(std::move(keys)), dice_(seed) {}

int MonkeyInput::below(int n) {
    // The raw 32-bit draw, not a distribution, so that a seed means the same run everywhere.
    return int(dice_() % uint32_t(n));
}

glm::vec2 MonkeyInput::somewhere(glm::vec2 screen) {
    constexpr uint32_t kSteps = 1 << 16;
    const glm::vec2 at(float(dice_() % kSteps), float(dice_() % kSteps));
    return at / float(kSteps) * screen;
}

int MonkeyInput::rest() {
    return below(kMaxRest + 1);
}

void MonkeyInput::beforeFrame(Engine& engine) {
    scenesSeen_.insert(engine.scenes().activeName());
    const int frame = engine.time().frameCount() + 1;
    if (frame >= busyUntil_) plan(engine, frame);
}

void MonkeyInput::plan(Engine& engine, int frame) {
    const glm::vec2 screen(engine.screen().width, engine.screen().height);
    int roll = below(100);
    if ((roll -= kTapChance) < 0) {
        script_.tap(frame, somewhere(screen));
        ++taps_;
        busyUntil_ = frame + 2 + rest();
    } else if ((roll -= kStrokeChance) < 0) {
        std::vector<glm::vec2> path(size_t(2 + below(kMaxStrokePoints - 1)));
        for (glm::vec2& point : path) point = somewhere(screen);
        const int frames = 2 + below(kMaxStrokeFrames - 1);
        script_.swipe(frame, path, frames);
        if (below(100) < kSecondFingerChance)
            script_.tap(frame + below(frames), somewhere(screen), 1);
        ++strokes_;
        busyUntil_ = frame + frames + 2 + rest();
    } else if ((roll -= kKeyChance) < 0 && !keys_.empty()) {
        script_.key(frame, keys_[size_t(below(int(keys_.size())))]);
        ++keyPresses_;
        busyUntil_ = frame + 2 + rest();
    } else if ((roll -= kPauseChance) < 0) {
        // No frame runs while the app is away, so it is back before the next one.
        engine.setPaused(true);
        engine.setPaused(false);
        ++pauses_;
        busyUntil_ = frame + 1 + rest();
    } else {
        busyUntil_ = frame + 1 + below(kMaxIdle);
    }
}

void MonkeyInput::poll(Input& input, int frame) {
    script_.poll(input, frame);
}

Json MonkeyInput::fields() const {
    Json scenes = Json::array();
    for (const std::string& name : scenesSeen_) scenes.push_back(name);
    return {{"seed", seed_},       {"taps", taps_},     {"strokes", strokes_},
            {"keys", keyPresses_}, {"pauses", pauses_}, {"scenes_seen", scenes}};
}

}  // namespace bw
