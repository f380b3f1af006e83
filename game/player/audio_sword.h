#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

// The ninja's sounds and haptic pulses, under the "sound" and "vibration" settings.
class AudioSword : public Component {
public:
    Ref<AudioSource> sliceAudioSource;
    Ref<AudioSource> walkAudioSource;
    Ref<AudioSource> warpAudioSource;
    Ref<AudioSource> splashAudioSource;
    Ref<AudioSource> victorySource;
    Ref<AudioSource> upgradeUnlocked;
    // Slice clips used in turn; "slice1" joins them when the ninja first appears.
    std::vector<std::string> sliceClips;
    int currentIndex = 0;

    bool IsSoundOff() const;
    void PlaySlice(bool splash, bool isCritical, bool shuriken);
    void PlaySplash();
    void PlayWalk(bool status);
    void PlayWarp(bool status);
    void WarpVibration(bool status);
    void SoftSlice();
    void JustHaptic();
    void WinningNoise();
    void PlayUpgradeUnlocked();

protected:
    void start() override;
};

}  // namespace bw
