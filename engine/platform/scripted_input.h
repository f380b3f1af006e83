#pragma once

#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/platform/input.h"

namespace bw {

// Touches and keys planned by frame number, for tests, benchmarks and the bot.
class ScriptedInput : public InputSource {
public:
    // Finger down at `frame`, up one frame later.
    void tap(int frame, glm::vec2 position, int finger = 0);
    void press(int frame, glm::vec2 position, int finger = 0);
    void release(int frame, glm::vec2 position, int finger = 0);
    // Finger down on the first point at `frame`, moving along the path at an even speed, lifted on
    // the last point `frames` frames later.
    void swipe(int frame, const std::vector<glm::vec2>& path, int frames, int finger = 0);
    // Key pressed at `frame`, released one frame later.
    void key(int frame, Key k);

    void poll(Input& input, int frame) override;
    // Frame after the last planned event.
    int endFrame() const;

private:
    struct Event {
        enum Kind { FingerDown, FingerMove, FingerUp, KeyDown, KeyUp } kind;
        int finger = 0;
        glm::vec2 position{0};
        Key key = Key::A;
    };
    std::multimap<int, Event> events_;
};

}  // namespace bw
