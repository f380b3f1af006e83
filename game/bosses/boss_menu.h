#pragma once

#include "engine/scene/component.h"

namespace bw {

// The boss menu. While one is in the scene the level cannot be started by a touch.
class BossMenu : public Component {};

}  // namespace bw
