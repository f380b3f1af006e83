#pragma once

#include <functional>
#include <memory>

#include "engine/time/tween.h"

namespace bw {

// A timeline of tweens, intervals and callbacks played as one tween. Build it before it starts
// (before its first update after the delay); the tweens put in it are driven by it only. An
// endless tween plays once inside a sequence. Yoyo loops play the timeline backwards, callbacks
// included; Incremental loops of a sequence restart.
class TweenSequence : public TweenControls<TweenSequence> {
public:
    TweenSequence() = default;
    explicit TweenSequence(const std::shared_ptr<TweenCore>& core) : TweenControls(core) {}

    // At the current end of the timeline.
    TweenSequence& append(const Tween& tween);
    TweenSequence& append(const TweenSequence& sequence);
    // At the same time as the last thing appended or inserted.
    TweenSequence& join(const Tween& tween);
    TweenSequence& insert(float at, const Tween& tween);
    TweenSequence& appendInterval(float seconds);
    // Moves everything already in the timeline later by `seconds`.
    TweenSequence& prependInterval(float seconds);
    TweenSequence& appendCallback(std::function<void()> call);
    TweenSequence& insertCallback(float at, std::function<void()> call);

private:
    enum class Place { AtEnd, WithLast, At };
    template <class Handle>
    TweenSequence& add(const Handle& tween, Place place, float at);
};

}  // namespace bw
