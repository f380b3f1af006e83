#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/time/internal/tween_core.h"

namespace bw {

// The timeline behind a TweenSequence. `duration` is the length of one loop of it.
class TweenSequenceCore final : public TweenCore {
public:
    // False (and nothing added) when the tween cannot join: ended, already in a sequence,
    // started on its own, or this sequence has started.
    bool add(const std::shared_ptr<TweenCore>& tween, double at);
    bool addCallback(double at, std::function<void()> call);
    bool addInterval(double seconds);
    bool prependInterval(double seconds);
    // Where "join" puts the next tween: the start of the last thing placed.
    double lastPlaced() const { return lastPlaced_; }

protected:
    void render(int loop, double fraction) override;
    void ended(bool quietly) override;

private:
    struct Entry {
        double at;
        std::shared_ptr<TweenCore> tween;
        double shownAt = -1;  // the entry's own time last shown; -1: not reached since a rewind
    };
    struct Callback {
        double at;
        std::function<void()> call;
    };

    bool canChange() const;
    void moveTo(double position);
    void show(Entry& entry, double position, bool forwards);
    void rewind();

    std::vector<Entry> entries_;
    std::vector<Callback> callbacks_;  // by time, in the order added
    double lastPlaced_ = 0;
    int shownLoop_ = -1;
    double shownPosition_ = -1;
};

}  // namespace bw
