/*
 * Keeps the state of touches and keys for one frame and derives a single pointer from the touches.
 * beginFrame() drops finished touches and clears what lasts one frame, then the setters apply the
 * new events. Every change to the touches ends in refreshPointer(), which keeps the pointer flags
 * in step with them.
 */
#include "engine/platform/input.h"

#include <algorithm>

namespace bw {

void Input::beginFrame() {
    keysDown_.fill(false);
    // A lifted or cancelled touch stays in the list until here, so the frame in which it ended can
    // still see it.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0);
    }
    refreshPointer();
}

void Input::setFinger(int fingerId, bool down, glm::vec2 position) {
    if (observer_) observer_->fingerSet(fingerId, down, position);
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    if (it == touches_.end()) {
        if (!down) return;
        touches_.push_back({fingerId, position, glm::vec2(0), TouchPhase::Began});
    } else if (down) {
        // A touch that began this frame stays Began with a zero delta even if it moves again; only
        // its position follows.
        if (it->phase != TouchPhase::Began) {
            it->deltaPosition = position - it->position;
            it->phase =
                it->deltaPosition == glm::vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        it->position = position;
    } else {
        it->deltaPosition = position - it->position;
        it->position = position;
        it->phase = TouchPhase::Ended;
    }
    refreshPointer();
}

void Input::cancelTouches() {
    for (Touch& t : touches_) t.phase = TouchPhase::Canceled;
    refreshPointer();
}

void Input::setKey(Key k, bool down) {
    if (observer_) observer_->keySet(k, down);
    // A repeated down for a held key is not a new press. A key pressed and released within one
    // frame still reads as down for that frame.
    if (down && !keysHeld_[size_t(k)]) keysDown_[size_t(k)] = true;
    keysHeld_[size_t(k)] = down;
}

void Input::refreshPointer() {
    const Touch* primary = nullptr;
    for (const Touch& t : touches_)
        if (t.fingerId == primaryFinger_) primary = &t;
    // Once the primary finger's touch has left the list, the oldest remaining one takes over,
    // often already held and so without a pointerDown.
    if (!primary && !touches_.empty()) {
        primary = &touches_.front();
        primaryFinger_ = primary->fingerId;
    }
    if (!primary) {
        primaryFinger_ = -1;
        pointerDown_ = pointerHeld_ = pointerUp_ = false;
        return;
    }
    pointerPosition_ = primary->position;
    pointerDown_ = primary->phase == TouchPhase::Began;
    pointerUp_ = primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Canceled;
    pointerHeld_ = !pointerUp_;
}

}  // namespace bw
