#pragma once

#include "engine/scene/component.h"

namespace bw {

// Marks the sword object now in the ninja's hand; the in-level display finds it by this type.
class MySword : public Component {};

}  // namespace bw
