/*
 * Turns playback progress into values of one type and passes them to a setter. Motion holds the
 * arithmetic for each type, and ValueTween keeps the getter, the setter and the end points: begin
 * fixes start and end, then render blends between them for a given loop and fraction. So begin
 * must come before the first render.
 */
#include <cmath>
#include <glm/ext/quaternion_exponential.hpp>
#include <optional>

#include "engine/time/internal/tween_core.h"
#include "engine/time/tween_value.h"

namespace bw {

namespace {

// How each kind of value moves: `between` at eased progress e, `shifted` by `loops` whole runs
// from a to b (incremental loops) and `offsetBy` for relative ends.
template <class T>
struct Motion {
    static T between(const T& a, const T& b, float e) { return a + (b - a) * e; }
    // From 0 to 10, the value 3 in loop 2 becomes 3 + 10 * 2 = 23.
    static T shifted(const T& v, const T& a, const T& b, int loops) {
        return v + (b - a) * static_cast<float>(loops);
    }
    static T offsetBy(const T& start, const T& offset) { return start + offset; }
};

template <>
struct Motion<int> {
    static int between(int a, int b, float e) {
        // Rounded, not cut off: from 0 to 3 at 0.5 gives 1.5 and so 2. Truncating would hold back
        // the end value until the very end.
        return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * e));
    }
    static int shifted(int v, int a, int b, int loops) { return v + (b - a) * loops; }
    static int offsetBy(int start, int offset) { return start + offset; }
};

template <>
struct Motion<glm::quat> {
    static glm::quat between(const glm::quat& a, const glm::quat& b, float e) {
        return glm::slerp(a, b, e);  // takes the shorter way round
    }
    static glm::quat shifted(const glm::quat& v, const glm::quat& a, const glm::quat& b,
                             int loops) {
        // The turn that takes a to b, so run * a is b. Raised to `loops` and multiplied on the
        // left, it adds whole runs after v: for a run of 90 degrees, loop 2 adds 180.
        glm::quat run = b * glm::inverse(a);
        if (run.w < 0) run = -run;  // the same turn the short way, as `between` plays it
        return glm::pow(run, static_cast<float>(loops)) * v;
    }
    static glm::quat offsetBy(const glm::quat& start, const glm::quat& offset) {
        return offset * start;
    }
};

// Gives the held value as T. Only int and float convert into each other, with 2.6 becoming 3 for
// an int tween; a vector offered to a float tween gives nullopt.
template <class T>
std::optional<T> valueAs(const AnyTweenValue& value) {
    if (const T* same = std::get_if<T>(&value)) return *same;
    if constexpr (std::is_same_v<T, float>) {
        if (const int* i = std::get_if<int>(&value)) return static_cast<float>(*i);
    }
    if constexpr (std::is_same_v<T, int>) {
        if (const float* f = std::get_if<float>(&value)) return static_cast<int>(std::lround(*f));
    }
    return std::nullopt;
}

template <TweenValue T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float seconds)
        : get_(std::move(get)), set_(std::move(set)), end_(end), endGiven_(end) {
        duration = seconds;
    }

    bool setRelative(bool relative) override {
        relative_ = relative;
        return true;
    }

    bool setFrom(const AnyTweenValue& start) override {
        from_ = valueAs<T>(start);
        return from_.has_value();
    }

protected:
    void begin() override {
        start_ = from_ ? *from_ : get_();
        // Worked out from endGiven_, which stays as given, so an offset is not added twice if
        // begin runs again. Start 5 and offset 3 end at 8.
        end_ = relative_ ? Motion<T>::offsetBy(start_, endGiven_) : endGiven_;
    }

    void render(int loop, double fraction) override {
        // Loops count from 0, so the odd ones run backwards. The fraction is turned round before
        // easing: loop 1 at 0.25 shows what loop 0 showed at 0.75.
        const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
        // The qualifier is needed because the `ease` member hides the function.
        const float e = bw::ease(ease, static_cast<float>(backwards ? 1 - fraction : fraction));
        T value = Motion<T>::between(start_, end_, e);
        if (loopType == LoopType::Incremental && loop > 0)
            value = Motion<T>::shifted(value, start_, end_, loop);
        set_(value);
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
    T endGiven_;
    std::optional<T> from_;
    bool relative_ = false;
};

}  // namespace

template <TweenValue T>
std::shared_ptr<TweenCore> makeValueTween(std::function<T()> get, std::function<void(T)> set, T end,
                                          float duration) {
    return std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration);
}

// Each TweenValue type needs an instantiation here, since the definition is not in the header; a
// type added to the concept without one fails to link.
template std::shared_ptr<TweenCore> makeValueTween(std::function<float()>,
                                                   std::function<void(float)>, float, float);
template std::shared_ptr<TweenCore> makeValueTween(std::function<int()>, std::function<void(int)>,
                                                   int, float);
template std::shared_ptr<TweenCore> makeValueTween(std::function<glm::vec2()>,
                                                   std::function<void(glm::vec2)>, glm::vec2,
                                                   float);
template std::shared_ptr<TweenCore> makeValueTween(std::function<glm::vec3()>,
                                                   std::function<void(glm::vec3)>, glm::vec3,
                                                   float);
template std::shared_ptr<TweenCore> makeValueTween(std::function<glm::vec4()>,
                                                   std::function<void(glm::vec4)>, glm::vec4,
                                                   float);
template std::shared_ptr<TweenCore> makeValueTween(std::function<glm::quat()>,
                                                   std::function<void(glm::quat)>, glm::quat,
                                                   float);

}  // namespace bw
