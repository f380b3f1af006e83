/*
 * Plays tweens and callbacks placed on one timeline. Things can be placed only until the sequence
 * starts; each render then turns loop and fraction into a position, and `moveTo` brings the tweens
 * there before it fires the callbacks crossed on the way. A shown time of -1, for the timeline or
 * for an entry, means not reached since the start or the last rewind. Ending the sequence ends its
 * tweens too.
 */
#include "engine/time/internal/tween_sequence_core.h"

#include <algorithm>

#include "engine/platform/base/log.h"

namespace bw {

bool TweenSequenceCore::add(const std::shared_ptr<TweenCore>& tween, double at) {
    if (!canChange()) return false;
    if (!tween || !tween->active() || tween->nested || tween->hasStarted() || tween.get() == this) {
        Log::warning("Only a fresh tween can go into a tween sequence");
        return false;
    }
    // An endless tween would make the sequence's own duration infinite.
    if (tween->loops < 0) tween->loops = 1;
    tween->nested = true;
    at = std::max(at, 0.0);
    entries_.push_back({at, tween});
    lastPlaced_ = at;
    duration = std::max(duration, at + tween->totalDuration());
    return true;
}

bool TweenSequenceCore::addCallback(double at, std::function<void()> call) {
    if (!canChange()) return false;
    at = std::max(at, 0.0);
    // Searching past equal times keeps callbacks of the same moment in the order they were added.
    const auto after = std::upper_bound(callbacks_.begin(), callbacks_.end(), at,
                                        [](double t, const Callback& c) { return t < c.at; });
    callbacks_.insert(after, {at, std::move(call)});
    lastPlaced_ = at;
    duration = std::max(duration, at);
    return true;
}

bool TweenSequenceCore::addInterval(double seconds) {
    if (!canChange()) return false;
    // A join after this starts together with the gap: with 2 s placed, an interval of 1 leaves
    // `lastPlaced_` at 2 and `duration` at 3.
    lastPlaced_ = duration;
    duration += std::max(seconds, 0.0);
    return true;
}

bool TweenSequenceCore::prependInterval(double seconds) {
    if (!canChange()) return false;
    seconds = std::max(seconds, 0.0);
    for (Entry& entry : entries_) entry.at += seconds;
    for (Callback& callback : callbacks_) callback.at += seconds;
    lastPlaced_ += seconds;
    duration += seconds;
    return true;
}

bool TweenSequenceCore::canChange() const {
    if (!active() || hasStarted()) {
        Log::warning("A tween sequence cannot change once it has started");
        return false;
    }
    return true;
}

void TweenSequenceCore::render(int loop, double fraction) {
    const auto backwards = [this](int l) { return loopType == LoopType::Yoyo && l % 2 == 1; };
    if (loop != shownLoop_) {
        if (shownLoop_ >= 0) {
            // The old loop is played out first, or a frame that steps over its end would lose the
            // callbacks and completions left in it.
            moveTo(backwards(shownLoop_) ? 0 : duration);
            if (loopType != LoopType::Yoyo) rewind();
        }
        shownLoop_ = loop;
    }
    if (active()) moveTo((backwards(loop) ? 1 - fraction : fraction) * duration);
}

// Forwards, tweens are shown first to last so that a later tween of the same value wins;
// backwards, last to first, so that the earliest one leaves its start showing.
void TweenSequenceCore::moveTo(double position) {
    const bool forwards = position >= shownPosition_;
    const double from = shownPosition_;
    shownPosition_ = position;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && active(); ++i)
        show(entries_[forwards ? i : count - 1 - i], position, forwards);
    const size_t calls = callbacks_.size();
    for (size_t i = 0; i < calls && active(); ++i) {
        Callback& c = callbacks_[forwards ? i : calls - 1 - i];
        // The position moved from is left out, as its callbacks have fired already: a yoyo that
        // reached a callback at 2 does not fire it again on turning back. From -1, a callback at 0
        // counts as crossed.
        const bool crossed =
            forwards ? (from < c.at && c.at <= position) : (position <= c.at && c.at < from);
        if (crossed) call(c.call);
    }
}

void TweenSequenceCore::show(Entry& entry, double position, bool forwards) {
    TweenCore& tween = *entry.tween;
    if (!tween.active()) return;
    double local = position - entry.at;
    // Not reached yet going forwards, or never reached and so nothing to undo going backwards.
    if (forwards ? local < 0 : entry.shownAt < 0) return;
    const double span = tween.totalDuration();
    local = std::clamp(local, 0.0, span);
    if (local == entry.shownAt) return;
    // Thanks to the clamp, an entry at 1 lasting 2 has local 2 at position 5 and at any later one,
    // so its completion is told once until it is rewound or played backwards.
    const bool reachesEnd = forwards && entry.shownAt < span && local >= span;
    entry.shownAt = local;
    tween.seek(local);
    if (reachesEnd && tween.active()) tween.reachedEnd();
}

// Back to the start for the next loop, last to first so that the first tween's start wins.
void TweenSequenceCore::rewind() {
    for (auto it = entries_.rbegin(); it != entries_.rend() && active(); ++it) {
        if (it->shownAt < 0) continue;
        it->tween->seek(0);
        it->shownAt = -1;
    }
    // Below 0, so that callbacks at 0 fire again in the next loop.
    shownPosition_ = -1;
}

void TweenSequenceCore::ended(bool quietly) {
    for (Entry& entry : entries_) {
        if (quietly)
            entry.tween->stopQuietly();
        else
            entry.tween->kill(false);
    }
}

}  // namespace bw
