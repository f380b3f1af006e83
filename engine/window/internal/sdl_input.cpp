/*
 * Collects SDL mouse, touch and key events and passes them on to Input. handle turns each event
 * into a Change at the end of pending_, and poll later applies the queue in order, holding back
 * the rest when a press and its release would fall into one call. Positions are drawable pixels
 * with y up.
 */
#include "engine/window/internal/sdl_input.h"

#include <algorithm>
#include <optional>
#include <set>

#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace bw {

namespace {

// Touches are numbered from 1 in fingerFor, so the mouse never shares a number with one.
constexpr int kMouseFinger = 0;

std::optional<Key> keyOf(SDL_Keycode code) {
    // Relies on Key listing A to Z, and likewise Num0 to Num9, without gaps and in order.
    if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Num0) + (code - SDLK_0));
    switch (code) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
            return Key::Enter;
        case SDLK_AC_BACK:
            return Key::Back;
        default:
            return std::nullopt;
    }
}

}  // namespace

int SdlInput::fingerFor(int64_t sdlFinger, bool down) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    // The lowest free number, so fingers stay small and the first touch is the primary pointer.
    int n = 1;
    // With 1 and 3 in use, the next touch gets 2.
    while (
        std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& f) { return f.second == n; }))
        ++n;
    // A lift of an unknown finger gets a number but is not stored, so it does not keep that number
    // taken.
    if (down) fingers_[sdlFinger] = n;
    return n;
}

void SdlInput::handle(const SDL_Event& e, glm::vec2 drawableSize, glm::vec2 pointScale) {
    auto fromPoints = [&](int x, int y) {
        // Window y runs down, so it is flipped after scaling: y = 100 at a scale of 2 in a
        // drawable 1920 high becomes 1720.
        return glm::vec2(float(x) * pointScale.x, drawableSize.y - float(y) * pointScale.y);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report touches as mouse events; those are dropped, as the finger events
            // below already cover them.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            pending_.push_back(
                {false, kMouseFinger, mouseDown_, mouseDown_, fromPoints(e.button.x, e.button.y)});
            return;
        case SDL_MOUSEMOTION:
            if (!mouseDown_ || e.motion.which == SDL_TOUCH_MOUSEID) return;
            pending_.push_back(
                {false, kMouseFinger, true, false, fromPoints(e.motion.x, e.motion.y)});
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type != SDL_FINGERUP;
            // SDL gives touch positions as fractions of the window, so they scale by the drawable
            // size and not by pointScale.
            const glm::vec2 at{e.tfinger.x * drawableSize.x, (1 - e.tfinger.y) * drawableSize.y};
            pending_.push_back(
                {false, fingerFor(e.tfinger.fingerId, down), down, e.type == SDL_FINGERDOWN, at});
            // Only after the change is queued, since the lift needs the finger's number; from here
            // on a new touch may reuse it.
            if (!down) fingers_.erase(e.tfinger.fingerId);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return;
            if (auto k = keyOf(e.key.keysym.sym))
                pending_.push_back({true, 0, e.type == SDL_KEYDOWN, false, {}, *k});
            return;
        default:
            return;
    }
}

void SdlInput::poll(Input& input, int /*frame*/) {
    // A finger that goes down and up within one frame is lifted in the next, so the press is seen.
    std::set<int> pressed;
    size_t i = 0;
    for (; i < pending_.size(); ++i) {
        const Change& c = pending_[i];
        if (c.isKey) {
            input.setKey(c.key, c.down);
            continue;
        }
        // Stops the whole queue, not just this finger, so later changes keep their order. For
        // down, up, key, the first call applies the down and the next one the up and the key.
        if (!c.down && pressed.count(c.finger)) break;
        if (c.press) pressed.insert(c.finger);
        input.setFinger(c.finger, c.down, c.position);
    }
    // i is the first change not applied, or the queue's size when all were.
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(i));
}

}  // namespace bw
