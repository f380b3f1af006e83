#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/time/shake.h"
#include "engine/time/tween.h"
#include "engine/time/tween_sequence.h"
#include "engine/time/tween_value.h"

namespace bw {

class Random;
class Time;

// Creates and advances tweens. Tweens advance in the order they were made; one made during an
// update (by a callback) first moves in the next update. Callbacks may make and kill tweens,
// their own included.
class TweenManager {
public:
    explicit TweenManager(const Time& time);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // From the getter's value (read when the tween starts) to `end`. The value type is the
    // getter's: float, int, glm::vec2/vec3/vec4 or glm::quat.
    template <class Get, class Set>
    requires TweenValue<TweenValueOf<Get>> Tween to(Get&& get, Set&& set, TweenValueOf<Get> end,
                                                    float duration) {
        using T = TweenValueOf<Get>;
        return add(makeValueTween<T>(std::function<T()>(std::forward<Get>(get)),
                                     std::function<void(T)>(std::forward<Set>(set)), end,
                                     duration));
    }
    // Calls `update` with the eased progress, 0 to 1.
    Tween custom(std::function<void(float)> update, float duration);
    TweenSequence sequence();
    // Shakes about the start value (see ShakeOptions); the path is drawn from `random` now.
    Tween shake(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, float duration,
                const ShakeOptions& options, Random& random);
    Tween shake(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, float duration,
                const ShakeOptions& options, Random& random);
    // Endless, even turn: the value grows by `degrees` every `duration` seconds.
    Tween spin(std::function<float()> get, std::function<void(float)> set, float duration,
               float degrees = 360);

    // Advances every tween by this frame's deltas of the Time.
    void update();
    void update(float scaledDelta, float unscaledDelta);

    // Ends the tweens found (not those inside sequences); returns how many.
    int killTarget(const void* key, bool complete = false);
    int killId(std::string_view id, bool complete = false);
    int killAll(bool complete = false);
    bool isTweening(const void* key) const;
    size_t activeCount() const;

private:
    Tween add(std::shared_ptr<TweenCore> core);
    template <class Match>
    int killWhere(const Match& match, bool complete);

    const Time& time_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace bw
