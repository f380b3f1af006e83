/*
 * Keeps the running tweens in one list, steps them and ends them on request. The factory methods
 * build a core, put it in the list and return a weak handle, so the handle alone does not keep a
 * tween alive. Killing leaves the entry in place; the sweep at the end of update is the one spot
 * that removes entries, which keeps indices valid while callbacks add or kill tweens.
 */
#include "engine/time/tween_manager.h"

#include <algorithm>

#include "engine/time/internal/shake_tween.h"
#include "engine/time/internal/tween_core.h"
#include "engine/time/internal/tween_sequence_core.h"
#include "engine/time/time.h"

namespace bw {

TweenManager::TweenManager(const Time& time) : time_(time) {}

TweenManager::~TweenManager() = default;

Tween TweenManager::custom(std::function<void(float)> update, float duration) {
    return to([] { return 0.0f; }, std::move(update), 1.0f, duration);
}

TweenSequence TweenManager::sequence() {
    auto core = std::make_shared<TweenSequenceCore>();
    tweens_.push_back(core);
    return TweenSequence(core);
}

Tween TweenManager::shake(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                          float duration, const ShakeOptions& options, Random& random) {
    // The shake works on vec3, so z is filled with 0 on the way in and dropped on the way out.
    return add(makeShakeTween([get = std::move(get)] { return glm::vec3(get(), 0); },
                              [set = std::move(set)](glm::vec3 v) { set(glm::vec2(v)); }, duration,
                              options, true, random));
}

Tween TweenManager::shake(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                          float duration, const ShakeOptions& options, Random& random) {
    return add(makeShakeTween(std::move(get), std::move(set), duration, options, false, random));
}

Tween TweenManager::spin(std::function<float()> get, std::function<void(float)> set, float duration,
                         float degrees) {
    // With a start of 90, 360 degrees and 2 seconds, the first loop runs from 90 to 450 and the
    // next from 450 to 810. The value is not wrapped, and the linear ease keeps the speed even
    // across loops.
    return to(std::move(get), std::move(set), degrees, duration)
        .setRelative()
        .setEase(Ease::Linear)
        .setLoops(-1, LoopType::Incremental);
}

void TweenManager::update() {
    update(time_.deltaTime(), time_.unscaledDeltaTime());
}

void TweenManager::update(float scaledDelta, float unscaledDelta) {
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Refers to the core, not to the list entry, so it still holds when a callback's new tween
        // makes the list reallocate.
        TweenCore& tween = *tweens_[i];
        if (!tween.nested) tween.advance(tween.unscaled ? unscaledDelta : scaledDelta);
    }
    // Nested tweens leave the list here, as their sequence steps them from now on.
    std::erase_if(tweens_, [](const auto& t) { return !t->active() || t->nested; });
}

int TweenManager::killTarget(const void* key, bool complete) {
    return killWhere([key](const TweenCore& t) { return t.targetKey == key; }, complete);
}

int TweenManager::killId(std::string_view id, bool complete) {
    return killWhere([id](const TweenCore& t) { return t.id == id; }, complete);
}

int TweenManager::killAll(bool complete) {
    return killWhere([](const TweenCore&) { return true; }, complete);
}

bool TweenManager::isTweening(const void* key) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [key](const auto& t) {
        return t->active() && !t->nested && t->targetKey == key;
    });
}

size_t TweenManager::activeCount() const {
    return static_cast<size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active() && !t->nested; }));
}

Tween TweenManager::add(std::shared_ptr<TweenCore> core) {
    tweens_.push_back(core);
    return Tween(core);
}

template <class Match>
int TweenManager::killWhere(const Match& match, bool complete) {
    int killed = 0;
    // Fixed before the loop, so tweens made by the kill's callbacks survive, even in killAll.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Held here: the kill's callbacks may make tweens and so move the list.
        const std::shared_ptr<TweenCore> tween = tweens_[i];
        // Tweens that ended since the last sweep are still listed; they are skipped and not
        // counted again.
        if (!tween->active() || tween->nested || !match(*tween)) continue;
        tween->kill(complete);
        ++killed;
    }
    return killed;
}

}  // namespace bw
