#pragma once

#include <functional>
#include <string>

#include "engine/time/ease.h"
#include "engine/time/internal/life_watch.h"
#include "engine/time/tween.h"

namespace bw {

// The state behind a tween handle: timing, options and callbacks. Kinds of tween say what
// `begin` (read start values) and `render` (show a point of a loop) mean.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    double delay = 0;
    double duration = 0;  // of one loop
    int loops = 1;        // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool paused = false;
    bool nested = false;  // belongs to a tween sequence, which drives it
    const void* targetKey = nullptr;
    std::string id;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onKill;

    void setTarget(const void* key, WeakLife life) {
        targetKey = key;
        target_ = LifeWatch(std::move(life));
    }
    virtual bool setRelative(bool /*relative*/) { return false; }
    virtual bool setFrom(const AnyTweenValue& /*start*/) { return false; }

    bool active() const { return !ended_; }
    bool hasStarted() const { return started_; }
    // Delay plus every loop; infinite for endless loops.
    double totalDuration() const;

    // A top-level tween moving on by `delta` seconds.
    void advance(float delta);
    // Shows the tween at `t` seconds after its creation, delay included.
    void seek(double t);
    void kill(bool complete);
    // Ends without touching the target or calling anything.
    void stopQuietly() { end(true); }
    // A sequence telling one of its tweens that it has played to the end.
    void reachedEnd() { call(onComplete); }

protected:
    virtual void begin() {}
    // `fraction` runs from 0 to 1 through loop number `loop`.
    virtual void render(int loop, double fraction) = 0;
    virtual void ended(bool /*quietly*/) {}

    // A callback may replace or end its own tween: the call runs on a moved-out copy.
    static void call(std::function<void()>& slot);

private:
    // False once ended; ends the tween quietly when its target's life is over.
    bool stillWanted();
    void show(int loop, double fraction);
    void end(bool quietly);

    LifeWatch target_;
    bool started_ = false;
    bool rendered_ = false;
    bool ended_ = false;
    double elapsed_ = 0;
    int lastLoop_ = 0;
};

}  // namespace bw
