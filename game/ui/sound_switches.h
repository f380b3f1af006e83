#pragma once

namespace bw {

// The player's sound, music and vibration switches. The menu and the settings panel both offer
// them; each switch stores its preference and every switch on screen shows the new state.
void switchSound(bool on);
void switchMusic(bool on);
void switchVibration(bool on);

}  // namespace bw
