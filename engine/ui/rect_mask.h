#pragma once

#include "engine/scene/component.h"

namespace bw {

// Draws and hits the UI below its object only inside its rect's screen bounds.
class RectMask : public Component {};

}  // namespace bw
