#pragma once

namespace bw {

// A shake about the value's start; it always ends back on the start.
struct ShakeOptions {
    float strength = 1;     // furthest offset, in the value's units
    float vibrato = 10;     // direction changes per second
    float randomness = 90;  // degrees each new direction may turn away from straight back
    bool snapping = false;  // whole numbers only
    bool fadeOut = true;    // offsets shrink towards the end
};

}  // namespace bw
