#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "engine/platform/scripted_input.h"
#include "engine/scene/json.h"

namespace bw {

class Engine;

// Soak and fuzz input: random taps, strokes (drags over many frames, now and then with a second
// finger), keys and trips to the background, through the same paths a touch screen and a phone's
// app events take. The same seed gives the same run on the same build.
class MonkeyInput : public InputSource {
public:
    // `keys`: the keys the app listens to; none means no key presses.
    MonkeyInput(uint32_t seed, std::vector<Key> keys);

    // Runs between frames: plans the next action once the last one is done; a trip to the
    // background happens here, as the window's run pauses and resumes the engine.
    void beforeFrame(Engine& engine);
    void poll(Input& input, int frame) override;

    // The summary's "monkey" figures: seed, taps, strokes, keys, pauses and the scenes seen.
    Json fields() const;

private:
    void plan(Engine& engine, int frame);
    int below(int n);                       // [0, n)
    glm::vec2 somewhere(glm::vec2 screen);  // pixels
    int rest();                             // frames

    uint32_t seed_;
    std::vector<Key> keys_;
    std::mt19937 dice_;
    ScriptedInput script_;
    int busyUntil_ = 0;  // frame of the next decision
    int taps_ = 0, strokes_ = 0, keyPresses_ = 0, pauses_ = 0;
    std::set<std::string> scenesSeen_;
};

}  // namespace bw
