#pragma once

#include <concepts>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <type_traits>
#include <variant>

namespace bw {

class TweenCore;

// What a tween can drive: numbers (an int counts through rounded floats), vectors and colours,
// and rotations (the shortest way round).
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

using AnyTweenValue = std::variant<float, int, glm::vec2, glm::vec3, glm::vec4, glm::quat>;

// The value type a getter returns.
template <class Get>
using TweenValueOf = std::decay_t<std::invoke_result_t<Get&>>;

// Defined for every TweenValue type in value_tween.cpp.
template <TweenValue T>
std::shared_ptr<TweenCore> makeValueTween(std::function<T()> get, std::function<void(T)> set, T end,
                                          float duration);

}  // namespace bw
