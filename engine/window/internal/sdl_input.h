#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/platform/input.h"

union SDL_Event;

namespace bw {

// Feeds the engine's Input from SDL events: the mouse's left button as finger 0, real touches as
// fingers 1 and up, keys by name. Positions are drawable pixels, origin bottom-left, y up.
class SdlInput : public InputSource {
public:
    // Keeps an input event that arrived since the last frame. `pointScale` turns window points into
    // drawable pixels.
    void handle(const SDL_Event& event, glm::vec2 drawableSize, glm::vec2 pointScale);
    void poll(Input& input, int frame) override;

private:
    struct Change {
        bool isKey = false;
        int finger = 0;
        bool down = false;
        bool press = false;  // the finger touched down (not a move)
        glm::vec2 position{0};
        Key key = Key::A;
    };
    int fingerFor(int64_t sdlFinger, bool down);

    std::vector<Change> pending_;
    std::map<int64_t, int> fingers_;  // SDL finger id -> our finger number
    bool mouseDown_ = false;
};

}  // namespace bw
