#pragma once

#include <filesystem>

namespace bw {

// Whether the player asked the desktop for less motion on screen. SDL cannot say, so this reads
// GTK's setting (GNOME and most Linux desktops write "gtk-enable-animations" there); false when
// nothing says so.
bool platformAsksForReducedMotion();
// The same, reading the settings files under `configHome` (what $XDG_CONFIG_HOME names).
bool reducedMotionAskedIn(const std::filesystem::path& configHome);

}  // namespace bw
