/*
 * Plays back finger and key events queued by frame number. The builders break gestures into single
 * down, move and up events, and poll feeds those of the given frame to Input and then discards
 * them. Frames therefore have to be polled in ascending order.
 */
#include "engine/platform/scripted_input.h"

#include <algorithm>

namespace bw {

void ScriptedInput::tap(int frame, glm::vec2 position, int finger) {
    press(frame, position, finger);
    release(frame + 1, position, finger);
}

void ScriptedInput::press(int frame, glm::vec2 position, int finger) {
    events_.emplace(frame, Event{Event::FingerDown, finger, position});
}

void ScriptedInput::release(int frame, glm::vec2 position, int finger) {
    events_.emplace(frame, Event{Event::FingerUp, finger, position});
}

namespace {

// Finds the point at distance at along the path, where lengths holds the running distance to each
// point. For (0,0), (10,0), (10,10) the lengths are 0, 10, 20, and at = 15 gives t = 0.5 on the
// second segment: (10,5).
glm::vec2 pointAlong(const std::vector<glm::vec2>& path, const std::vector<float>& lengths,
                     float at) {
    for (size_t i = 1; i < path.size(); ++i) {
        if (at <= lengths[i] || i + 1 == path.size()) {
            const float span = lengths[i] - lengths[i - 1];
            // Repeated points make a segment of length zero; t = 1 avoids the division.
            const float t = span > 0 ? std::clamp((at - lengths[i - 1]) / span, 0.0f, 1.0f) : 1.0f;
            return path[i - 1] + (path[i] - path[i - 1]) * t;
        }
    }
    return path.back();
}

}  // namespace

// With frames = 4 the press is at frame, moves follow at +1 to +3 by equal distances, and the
// release is at +4.
void ScriptedInput::swipe(int frame, const std::vector<glm::vec2>& path, int frames, int finger) {
    if (path.empty()) return;
    frames = std::max(frames, 1);
    std::vector<float> lengths(path.size(), 0.0f);
    for (size_t i = 1; i < path.size(); ++i)
        lengths[i] = lengths[i - 1] + glm::length(path[i] - path[i - 1]);
    press(frame, path.front(), finger);
    for (int f = 1; f < frames; ++f)
        events_.emplace(frame + f, Event{Event::FingerMove, finger,
                                         pointAlong(path, lengths, lengths.back() * f / frames)});
    release(frame + frames, path.back(), finger);
}

void ScriptedInput::key(int frame, Key k) {
    events_.emplace(frame, Event{Event::KeyDown, 0, {}, k});
    events_.emplace(frame + 1, Event{Event::KeyUp, 0, {}, k});
}

void ScriptedInput::poll(Input& input, int frame) {
    auto [first, last] = events_.equal_range(frame);
    for (auto it = first; it != last; ++it) {
        const Event& e = it->second;
        switch (e.kind) {
            case Event::FingerDown:
            case Event::FingerMove:
                input.setFinger(e.finger, true, e.position);
                break;
            case Event::FingerUp:
                input.setFinger(e.finger, false, e.position);
                break;
            case Event::KeyDown:
                input.setKey(e.key, true);
                break;
            case Event::KeyUp:
                input.setKey(e.key, false);
                break;
        }
    }
    // Also drops events of earlier frames that were never polled.
    events_.erase(events_.begin(), events_.upper_bound(frame));
}

// Counts only events still queued: a last event at frame 5 gives 6.
int ScriptedInput::endFrame() const {
    return events_.empty() ? 0 : events_.rbegin()->first + 1;
}

}  // namespace bw
