#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

// The ninja's sounds and haptic pulses, under the "sound" and "vibration" settings.
class PlayerSounds : public Component {
public:
    Ref<AudioSource> sliceAudioSource;
    Ref<AudioSource> walkAudioSource;
    Ref<AudioSource> warpAudioSource;
    Ref<AudioSource> splashAudioSource;
    Ref<AudioSource> victorySource;
    Ref<AudioSource> upgradeUnlockedSource;
    // Slice clips used in turn; "slice1" joins them when the ninja first appears.
    std::vector<std::string> sliceClips;
    int nextSliceClip = 0;

    bool isSoundOff() const;
    void playSlice(bool splash, bool isCritical, bool shuriken);
    void playSplash();
    void playWalk(bool status);
    void playWarp(bool status);
    void warpVibration(bool status);
    void softSlice();
    void justHaptic();
    void playVictory();
    void playUpgradeUnlocked();

protected:
    void start() override;
};

}  // namespace bw
