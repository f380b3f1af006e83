/*
 * Turns a time since creation into a loop number and a fraction for the kind of tween to render,
 * and settles when its callbacks run and when it ends. Both `advance` and a completing `kill` go
 * through `seek`, which shows a value but does not complete the tween. Callbacks run in the middle
 * of these steps and may end the tween, so `ended_` is read again after them.
 */
#include "engine/time/internal/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/time/time.h"

namespace bw {

double TweenCore::totalDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + duration * loops;
}

void TweenCore::advance(float delta) {
    if (ended_ || paused) return;
    // A frozen frame changes nothing once the tween shows a value.
    if (rendered_ && delta <= 0) return;
    elapsed_ += std::max(delta, 0.0f);
    const double total = totalDuration();
    const bool reachesEnd = elapsed_ + kTimeTolerance >= total;
    seek(reachesEnd ? total : elapsed_);
    if (reachesEnd && !ended_) {
        call(onComplete);
        end(false);
    }
}

void TweenCore::seek(double t) {
    if (!stillWanted() || (t < delay && !started_)) return;
    // Rewound to before its start, a started tween shows its start.
    const double local = std::max(t - delay, 0.0);
    const int lastLoop = std::max(loops, 1) - 1;
    if (duration <= 0) {
        show(loops < 0 ? 0 : lastLoop, 1);
    } else if (loops >= 0 && local + kTimeTolerance >= duration * loops) {
        // Flooring the very end would open one loop too many: 3 loops of 2 s at local 6 would give
        // loop 3 at 0 instead of loop 2 at 1.
        show(lastLoop, 1);
    } else {
        const double loopsDone = local / duration;
        const int loop = static_cast<int>(std::floor(loopsDone));
        show(loop, loopsDone - loop);
    }
}

void TweenCore::kill(bool complete) {
    if (ended_) return;
    if (complete) {
        // An endless tween has no finite total to seek, so it finishes the loop it showed last.
        if (loops < 0) {
            if (stillWanted()) show(lastLoop_, 1);
        } else {
            seek(totalDuration());
        }
        if (ended_) return;
        call(onComplete);
    }
    end(false);
}

bool TweenCore::stillWanted() {
    if (!ended_ && target_.ended()) stopQuietly();
    return !ended_;
}

void TweenCore::show(int loop, double fraction) {
    if (!started_) {
        started_ = true;
        begin();
        if (ended_) return;
    }
    lastLoop_ = loop;
    render(loop, fraction);
    rendered_ = true;
    if (!ended_) call(onUpdate);
}

void TweenCore::call(std::function<void()>& slot) {
    if (!slot) return;
    std::function<void()> running = std::move(slot);
    slot = nullptr;
    running();
    if (!slot) slot = std::move(running);
}

void TweenCore::end(bool quietly) {
    if (ended_) return;
    // Set first, so that a kill from `ended` or `onKill` returns at once.
    ended_ = true;
    ended(quietly);
    if (!quietly) call(onKill);
}

}  // namespace bw
