#pragma once

#include <utility>

#include "engine/time/life_token.h"

namespace bw {

// Watches an owner's life when one was given. An empty WeakLife means "not watched" and never
// ends; a life that was given and has since expired or been cleared has ended.
class LifeWatch {
public:
    LifeWatch() = default;
    explicit LifeWatch(WeakLife life)
        : life_(std::move(life)),
          watched_(life_.owner_before(WeakLife{}) || WeakLife{}.owner_before(life_)) {}

    bool ended() const {
        if (!watched_) return false;
        const Life life = life_.lock();
        return !life || !life->alive;
    }

private:
    WeakLife life_;
    bool watched_ = false;
};

}  // namespace bw
