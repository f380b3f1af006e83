#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/time/ease.h"
#include "engine/time/life_token.h"
#include "engine/time/tween_value.h"

namespace bw {

class TweenCore;
class TweenSequence;

// Restart jumps back to the start each loop, Yoyo plays every other loop backwards, Incremental
// carries on from where the last loop ended.
enum class LoopType { Restart, Yoyo, Incremental };

// The options and controls shared by tweens and tween sequences. A handle is a weak reference:
// once its tween has ended, every call on it does nothing. A tween added to a sequence is driven
// by the sequence only; its own pause, play, kill and complete are ignored.
template <class Self>
class TweenControls {
public:
    Self& setDelay(float seconds);
    // A count of -1 loops forever.
    Self& setLoops(int count, LoopType type = LoopType::Restart);
    Self& onComplete(std::function<void()> call);
    Self& onUpdate(std::function<void()> call);
    Self& onKill(std::function<void()> call);
    // Advances with real time instead of game time.
    Self& setUnscaled(bool unscaled = true);
    // `key` is what killTarget and isTweening look for. When `life` is given and ends, the tween
    // stops quietly: no more setter calls, no callbacks.
    Self& setTarget(const void* key, WeakLife life = {});
    Self& setId(std::string id);
    Self& pause();
    Self& play();

    // With `complete`, jumps to the end (the end of the current loop for endless loops) and
    // calls onComplete first. onKill is called in both cases.
    void kill(bool complete = false);
    void complete() { kill(true); }
    bool isActive() const;
    bool isPlaying() const;

protected:
    TweenControls() = default;
    explicit TweenControls(const std::shared_ptr<TweenCore>& core) : core_(core) {}
    std::shared_ptr<TweenCore> core() const { return core_.lock(); }

private:
    friend class TweenSequence;
    Self& self() { return static_cast<Self&>(*this); }
    std::shared_ptr<TweenCore> controllable() const;

    std::weak_ptr<TweenCore> core_;
};

// A tween of one value through a getter and a setter. The start value is read when the tween
// starts, after its delay. The ease is OutQuad unless set.
class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<TweenCore>& core) : TweenControls(core) {}

    Tween& setEase(Ease ease);
    // The end value is taken as an offset from the start value (for rotations: applied after it).
    Tween& setRelative(bool relative = true);
    // Starts from `start` instead of the current value; an int and a float stand in for each other.
    Tween& setFrom(const AnyTweenValue& start);
};

}  // namespace bw
