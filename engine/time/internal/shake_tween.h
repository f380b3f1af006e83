#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/time/shake.h"

namespace bw {

class Random;
class TweenCore;

// The shake's path is drawn from `random` now; `planar` keeps it in the XY plane.
std::shared_ptr<TweenCore> makeShakeTween(std::function<glm::vec3()> get,
                                          std::function<void(glm::vec3)> set, float duration,
                                          const ShakeOptions& options, bool planar, Random& random);

}  // namespace bw
