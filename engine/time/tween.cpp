/*
 * Chained options and controls for a tween, reached through a handle that holds only a weak
 * reference. A method first locks the handle to a shared core; if the tween has ended the lock
 * gives null, nothing is changed and a chained call still returns the handle. Options are written
 * straight to the core, while pause, play and kill go through a check that turns away tweens
 * driven by a sequence.
 */
#include "engine/time/tween.h"

#include <algorithm>

#include "engine/platform/base/log.h"
#include "engine/time/internal/tween_core.h"
#include "engine/time/tween_sequence.h"

namespace bw {

template <class Self>
Self& TweenControls<Self>::setDelay(float seconds) {
    if (auto c = core()) c->delay = std::max(seconds, 0.0f);
    return self();
}

template <class Self>
Self& TweenControls<Self>::setLoops(int count, LoopType type) {
    if (auto c = core()) {
        // Stores -1 or a count of at least 1: -5 becomes -1, 0 becomes 1 and 3 stays 3.
        c->loops = count < 0 ? -1 : std::max(count, 1);
        c->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenControls<Self>::onComplete(std::function<void()> call) {
    if (auto c = core()) c->onComplete = std::move(call);
    return self();
}

template <class Self>
Self& TweenControls<Self>::onUpdate(std::function<void()> call) {
    if (auto c = core()) c->onUpdate = std::move(call);
    return self();
}

template <class Self>
Self& TweenControls<Self>::onKill(std::function<void()> call) {
    if (auto c = core()) c->onKill = std::move(call);
    return self();
}

template <class Self>
Self& TweenControls<Self>::setUnscaled(bool unscaled) {
    if (auto c = core()) c->unscaled = unscaled;
    return self();
}

template <class Self>
Self& TweenControls<Self>::setTarget(const void* key, WeakLife life) {
    if (auto c = core()) c->setTarget(key, std::move(life));
    return self();
}

template <class Self>
Self& TweenControls<Self>::setId(std::string id) {
    if (auto c = core()) c->id = std::move(id);
    return self();
}

template <class Self>
Self& TweenControls<Self>::pause() {
    if (auto c = controllable()) c->paused = true;
    return self();
}

template <class Self>
Self& TweenControls<Self>::play() {
    if (auto c = controllable()) c->paused = false;
    return self();
}

template <class Self>
void TweenControls<Self>::kill(bool complete) {
    // Held here so that callbacks run by the kill cannot free the tween under it.
    if (auto c = controllable()) c->kill(complete);
}

template <class Self>
bool TweenControls<Self>::isActive() const {
    auto c = core();
    return c && c->active();
}

template <class Self>
bool TweenControls<Self>::isPlaying() const {
    auto c = core();
    return c && c->active() && !c->paused;
}

template <class Self>
std::shared_ptr<TweenCore> TweenControls<Self>::controllable() const {
    auto c = core();
    // Only the nested case warns; an ended tween gives null without a message, so callers need
    // just one null test.
    if (c && c->nested) {
        Log::warning("A tween inside a tween sequence is controlled through its sequence");
        return nullptr;
    }
    return c;
}

// The member templates are defined in this source file, so both handle types are instantiated
// here; another handle type would need its own line to link.
template class TweenControls<Tween>;
template class TweenControls<TweenSequence>;

Tween& Tween::setEase(Ease ease) {
    if (auto c = core()) c->ease = ease;
    return *this;
}

Tween& Tween::setRelative(bool relative) {
    // The core answers false when it cannot do this. Testing `c` first keeps an ended tween from
    // warning.
    if (auto c = core(); c && !c->setRelative(relative))
        Log::warning("This kind of tween has no relative end");
    return *this;
}

Tween& Tween::setFrom(const AnyTweenValue& start) {
    if (auto c = core(); c && !c->setFrom(start))
        Log::warning("A tween start of another value type is ignored");
    return *this;
}

}  // namespace bw
