#pragma once

#include <memory>

#include "engine/platform/services/haptics.h"

namespace bw {

// The motor SDL finds first: a phone's vibrator or a gamepad's rumble. Null when there is none
// (most desktops), so the caller can keep the recording stand-in.
std::unique_ptr<Haptics> openHapticOutput();

}  // namespace bw
