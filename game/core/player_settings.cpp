/*
 * Turns saved integers into the values the game uses, reading the key on each call. The sound
 * buses, the camera rig and the clock hold values handed to them by apply, which runs on every
 * scene load. After a setting changes in mid-scene, apply has to be called again before those
 * systems follow it.
 */
#include "game/core/player_settings.h"

#include "engine/audio/audio_system.h"
#include "engine/camera/camera_brain.h"
#include "engine/time/time.h"
#include "game/core/saved_keys.h"

namespace bw {

namespace {

// Reduced motion keeps a cut between cameras readable without the long swoop.
constexpr float kReducedBlendShare = 0.3f;
constexpr float kLightHaptics = 0.45f;  // share of each pulse's strength
constexpr int kCaps[] = {0, 60, 30};    // frames per second, by the key's value

bool reducedMotionDefault = false;

}  // namespace

namespace keys {
// The default is a function that reads the flag when called, so it is not fixed at the moment this
// key is built.
const IntKey reducedMotion{"reducedMotion", [] { return reducedMotionDefault ? 1 : 0; }, kSwitch};
}  // namespace keys

float musicVolume() {
    return float(read(keys::musicVolume)) / 100.0f;
}

float effectsVolume() {
    return float(read(keys::effectsVolume)) / 100.0f;
}

HapticStrength hapticStrength() {
    return HapticStrength(read(keys::hapticStrength));
}

float hapticScale() {
    switch (hapticStrength()) {
        case HapticStrength::Off:
            return 0;
        case HapticStrength::Light:
            return kLightHaptics;
        case HapticStrength::Strong:
            return 1;
    }
    // Reached by a saved value outside the enum, which then plays at full strength.
    return 1;
}

bool reducedMotion() {
    return isOn(keys::reducedMotion);
}

bool colourBlindMode() {
    return isOn(keys::colourBlindMode);
}

bool largerText() {
    return isOn(keys::largerText);
}

int frameRateCap() {
    // The key's value is the index itself, so it must stay within 0 to 2: 1 gives 60 and 2 gives
    // 30.
    return kCaps[read(keys::frameRateCap)];
}

void setReducedMotionByDefault(bool on) {
    reducedMotionDefault = on;
}

void PlayerSettingsSystem::sceneLoaded(const std::string& /*name*/) {
    apply();
}

void PlayerSettingsSystem::apply() {
    Engine& e = engine();
    if (auto* audio = e.system<AudioSystem>()) {
        audio->setBusVolume(AudioBus::Music, musicVolume());
        audio->setBusVolume(AudioBus::Effects, effectsVolume());
    }
    if (auto* rig = e.system<CameraRig>()) {
        const bool reduced = reducedMotion();
        rig->setMotion({.shakes = !reduced, .blendShare = reduced ? kReducedBlendShare : 1});
    }
    e.time().setFrameRateCap(frameRateCap());
}

}  // namespace bw
