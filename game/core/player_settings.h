#pragma once

#include "engine/scene/engine.h"

namespace bw {

// The player-care settings as the game uses them, read from their saved keys.
enum class HapticStrength { Off, Light, Strong };

float musicVolume();    // 0 to 1
float effectsVolume();  // 0 to 1
HapticStrength hapticStrength();
// The share of each pulse's own strength the setting leaves [0, 1].
float hapticScale();
bool reducedMotion();
bool colourBlindMode();
bool largerText();
// Frames per second the app loop may run; 0 as fast as the screen.
int frameRateCap();

// Where the platform says the player asked for less motion, reduced motion starts on. The app
// sets it once at start-up; tests and headless runs leave it off.
void setReducedMotionByDefault(bool on);

// Hands the settings that engine systems keep (sound buses, camera motion, the frame cap) to
// them, on every scene load and after the player changes one.
class PlayerSettingsSystem : public EngineSystem {
public:
    void sceneLoaded(const std::string& name) override;
    static void apply();
};

}  // namespace bw
