#pragma once

#include "engine/scene/component.h"

namespace bw {

// The tutorial that opens the meta games. While one is in the scene the level cannot be started
// by a touch.
class MetaGamesTutorial : public Component {};

}  // namespace bw
