/*
 * Places tweens, intervals and callbacks on the timeline of a sequence core. Appending, joining
 * and inserting tweens differ only in the start time they choose and meet in add, while intervals
 * and callbacks go to the core directly. On an ended sequence nothing is placed and the handle is
 * returned for chaining.
 */
#include "engine/time/tween_sequence.h"

#include "engine/time/internal/tween_sequence_core.h"

namespace bw {

namespace {

// The cast is unchecked, so a TweenSequence handle must be made over a TweenSequenceCore, as
// TweenManager::sequence does. Null stays null.
std::shared_ptr<TweenSequenceCore> timeline(const std::shared_ptr<TweenCore>& core) {
    return std::static_pointer_cast<TweenSequenceCore>(core);
}

}  // namespace

TweenSequence& TweenSequence::append(const Tween& tween) {
    return add(tween, Place::AtEnd, 0);
}

TweenSequence& TweenSequence::append(const TweenSequence& sequence) {
    return add(sequence, Place::AtEnd, 0);
}

TweenSequence& TweenSequence::join(const Tween& tween) {
    return add(tween, Place::WithLast, 0);
}

TweenSequence& TweenSequence::insert(float at, const Tween& tween) {
    return add(tween, Place::At, at);
}

TweenSequence& TweenSequence::appendInterval(float seconds) {
    if (auto t = timeline(core())) t->addInterval(seconds);
    return *this;
}

TweenSequence& TweenSequence::prependInterval(float seconds) {
    if (auto t = timeline(core())) t->prependInterval(seconds);
    return *this;
}

TweenSequence& TweenSequence::appendCallback(std::function<void()> call) {
    if (auto t = timeline(core())) t->addCallback(t->duration, std::move(call));
    return *this;
}

TweenSequence& TweenSequence::insertCallback(float at, std::function<void()> call) {
    if (auto t = timeline(core())) t->addCallback(at, std::move(call));
    return *this;
}

template <class Handle>
TweenSequence& TweenSequence::add(const Handle& tween, Place place, float at) {
    if (auto t = timeline(core())) {
        // With a timeline 3 seconds long, append gives 3, join the time of the last placement and
        // insert its own `at`.
        const double when = place == Place::AtEnd      ? t->duration
                            : place == Place::WithLast ? t->lastPlaced()
                                                       : at;
        t->add(tween.core(), when);
    }
    return *this;
}

}  // namespace bw
