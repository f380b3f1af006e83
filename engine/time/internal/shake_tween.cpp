/*
 * Shakes a vector value along a path of random offsets. The whole path is drawn when the tween is
 * made; begin() then reads the value to shake around, and each render() finds its place between
 * two neighbouring offsets and writes start plus offset. Since render() draws nothing at random,
 * repeated loops replay the same path.
 */
#include "engine/time/internal/shake_tween.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

#include "engine/time/internal/tween_core.h"
#include "engine/time/random.h"

namespace bw {

namespace {

// Offsets from the start, visited in turn at even steps and ending on zero.
std::vector<glm::vec3> shakePath(float duration, const ShakeOptions& o, bool planar,
                                 Random& random) {
    // The path gets this many swings plus a zero at each end: vibrato 10 over 0.5 seconds gives 5
    // swings and 7 points.
    const int count = std::max(2, static_cast<int>(std::lround(o.vibrato * duration)));
    glm::vec3 direction(1, 0, 0);
    if (planar) {
        const float angle = glm::radians(random.range(0.0f, 360.0f));
        direction = glm::vec3(std::cos(angle), std::sin(angle), 0);
    } else {
        direction = random.onUnitSphere();
    }
    std::vector<glm::vec3> path{glm::vec3(0)};
    for (int i = 0; i < count; ++i) {
        // Fading falls in even steps: 5 swings of strength 1 reach 1, 0.8, 0.6, 0.4 and 0.2 before
        // the closing zero.
        const float strength =
            o.fadeOut ? o.strength * static_cast<float>(count - i) / static_cast<float>(count)
                      : o.strength;
        path.push_back(direction * strength);
        // Mostly back the way it came, turned by up to `randomness`.
        const float turn = glm::radians(random.range(-o.randomness, o.randomness));
        glm::vec3 axis(0, 0, 1);
        if (!planar) {
            // An axis square to the direction makes the turn the full angle away from straight
            // back. A random vector nearly parallel to the direction gives a cross product too
            // short to normalise, so a fixed vector replaces it.
            axis = glm::cross(direction, random.onUnitSphere());
            if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(direction, glm::vec3(0, 1, 0.5f));
            axis = glm::normalize(axis);
        }
        direction = glm::angleAxis(turn, axis) * -direction;
    }
    path.push_back(glm::vec3(0));
    return path;
}

class ShakeTween final : public TweenCore {
public:
    ShakeTween(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, float seconds,
               std::vector<glm::vec3> path, bool snapping)
        : get_(std::move(get)), set_(std::move(set)), path_(std::move(path)), snapping_(snapping) {
        duration = seconds;
        ease = Ease::Linear;
    }

protected:
    void begin() override { start_ = get_(); }

    void render(int /*loop*/, double fraction) override {
        // Back and Elastic eases leave [0, 1], which would index outside the path.
        const float along = std::clamp(bw::ease(ease, static_cast<float>(fraction)), 0.0f, 1.0f);
        const auto steps = static_cast<float>(path_.size() - 1);
        // The cap keeps step + 1 inside the path at the very end: with 7 points, along = 1 gives
        // step 5 and within 1, while along = 0.5 gives step 3 and within 0.
        const size_t step = std::min(static_cast<size_t>(along * steps), path_.size() - 2);
        const float within = along * steps - static_cast<float>(step);
        glm::vec3 value = start_ + glm::mix(path_[step], path_[step + 1], within);
        if (snapping_) value = glm::round(value);
        // The end writes the start value itself, unrounded even when snapping, so the shake leaves
        // no drift.
        set_(fraction >= 1 ? start_ : value);
    }

private:
    std::function<glm::vec3()> get_;
    std::function<void(glm::vec3)> set_;
    std::vector<glm::vec3> path_;
    bool snapping_;
    glm::vec3 start_{0};
};

}  // namespace

std::shared_ptr<TweenCore> makeShakeTween(std::function<glm::vec3()> get,
                                          std::function<void(glm::vec3)> set, float duration,
                                          const ShakeOptions& options, bool planar,
                                          Random& random) {
    return std::make_shared<ShakeTween>(std::move(get), std::move(set), duration,
                                        shakePath(duration, options, planar, random),
                                        options.snapping);
}

}  // namespace bw
