#pragma once

#include "engine/scene/component.h"

namespace bw {

// The swipe line. Removed when the level ends, so strokes stop.
class DrawLine : public Component {};

}  // namespace bw
