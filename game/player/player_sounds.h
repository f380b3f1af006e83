#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class World;

// What a slice sounds like; all false is a plain cut.
struct SliceSound {
    bool splash = false;    // the splash plays with it
    bool critical = false;  // louder and higher
    bool shuriken = false;  // quiet, even when critical
};

// The ninja's sounds and haptic pulses, under the "sound" and "vibration" settings.
class PlayerSounds : public Component {
public:
    Ref<AudioSource> sliceAudioSource;
    Ref<AudioSource> walkAudioSource;
    Ref<AudioSource> warpAudioSource;
    Ref<AudioSource> splashAudioSource;
    Ref<AudioSource> victorySource;
    Ref<AudioSource> upgradeUnlockedSource;
    Ref<AudioSource> coinSource;
    Ref<AudioSource> explosionSource;
    // Slice clips used in turn; "slice1" joins them when the ninja first appears.
    std::vector<std::string> sliceClips;

    bool isSoundOff() const;
    // The next slice clip in turn, at a random pitch and volume.
    void playSlice(const SliceSound& sound = {});
    // The slice clips start again from the first (after `sliceClips` changed).
    void restartSliceClips();
    void playSplash();
    // A dull swish: the stroke crossed nothing.
    void playMiss();
    void playWalk(bool status);
    void playWarp(bool status);
    void warpVibration(bool status);
    void softSlice();
    void justHaptic();
    // The sting over ducked music, and the success pulse: the level is won.
    void playVictory();
    // Every upgrade bought and every sword unlocked.
    void playUpgradeUnlocked();
    // Coins reaching the counter; a stream of them dings at a steady pace, not in a blur.
    void playCoin();
    // A bomb going off.
    void playExplosion();

    // The level's ninja sounds; null where there is no ninja.
    static PlayerSounds* of(World& world);

protected:
    void start() override;

private:
    int nextSliceClip_ = 0;
    double lastCoin_ = -1;  // real seconds
};

}  // namespace bw
