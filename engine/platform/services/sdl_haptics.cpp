#include "engine/platform/services/sdl_haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/base/log.h"

namespace bw {

namespace {

// Plays each pulse as a rumble of the kind's strength and length. SDL's haptic subsystem stays
// up while the device is open.
// A motor and, for a gamepad's, the joystick it belongs to (open while the motor is).
struct Motor {
    SDL_Haptic* device = nullptr;
    SDL_Joystick* stick = nullptr;
};

void closeMotor(const Motor& motor) {
    if (motor.device) SDL_HapticClose(motor.device);
    if (motor.stick) SDL_JoystickClose(motor.stick);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK);
}

class SdlHaptics : public Haptics {
public:
    explicit SdlHaptics(Motor motor) : motor_(motor) {}
    ~SdlHaptics() override { closeMotor(motor_); }
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void pulse(HapticKind kind, float scale) override {
        const HapticPulse p = hapticPulseOf(kind);
        const float strength = p.strength * std::clamp(scale, 0.0f, 1.0f);
        if (strength <= 0) return;
        const auto ms = Uint32(std::lround(std::max(p.seconds, 0.001f) * 1000));
        // A motor that stopped answering (a gamepad pulled out) costs one line, not one a pulse.
        if (SDL_HapticRumblePlay(motor_.device, strength, ms) != 0 && !failed_) {
            failed_ = true;
            Log::warning(std::string("Haptics: the motor refused a pulse (") + SDL_GetError() +
                         "); later refusals are not logged");
        }
    }

private:
    Motor motor_;
    bool failed_ = false;
};

Motor openFirstMotor() {
    for (int i = 0; i < SDL_NumHaptics(); ++i)
        if (SDL_Haptic* device = SDL_HapticOpen(i)) return {device, nullptr};
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        SDL_Joystick* stick = SDL_JoystickOpen(i);
        if (!stick) continue;
        if (SDL_JoystickIsHaptic(stick) == 1)
            if (SDL_Haptic* device = SDL_HapticOpenFromJoystick(stick)) return {device, stick};
        SDL_JoystickClose(stick);
    }
    return {};
}

}  // namespace

std::unique_ptr<Haptics> openHapticOutput() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK) != 0) {
        Log::info(std::string("Haptics: no haptic support (") + SDL_GetError() +
                  "); pulses are only recorded");
        return nullptr;
    }
    const Motor motor = openFirstMotor();
    if (!motor.device || SDL_HapticRumbleInit(motor.device) != 0) {
        closeMotor(motor);
        Log::info("Haptics: no vibration motor found; pulses are only recorded");
        return nullptr;
    }
    const char* name = SDL_HapticName(SDL_HapticIndex(motor.device));
    Log::info(std::string("Haptics: pulses go to \"") + (name ? name : "a motor") + "\"");
    return std::make_unique<SdlHaptics>(motor);
}

}  // namespace bw
