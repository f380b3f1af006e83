#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"

namespace bw {

// Plays clips by name (see AudioClips) from its object. Disabling it, or deactivating its object,
// stops everything it plays. Volume, pitch and position follow the fields while it plays.
class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;  // 0..1: louder plays at 1
    float pitch = 1;   // playback speed, 0.1..4
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` whenever the source is enabled
    // Sounds from the object's position, fading with distance; otherwise flat, at the ear (UI,
    // music).
    bool spatial = false;
    AudioBus bus = AudioBus::Effects;  // music and ambience go on Music

    // Starts `clip` from its beginning, in place of any earlier play. A clip still being made
    // starts once it is ready.
    void play();
    // Another clip once, over whatever else plays, at volume × volumeScale; skipped when that clip
    // is not made yet.
    void playOneShot(const std::string& clipName, float volumeScale = 1);
    // Ends the clip and every one-shot.
    void stop();
    // While anything this source started still sounds (paused sounds count).
    bool isPlaying() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    struct Voice {
        VoiceId id = 0;
        float volumeScale = 1;
    };
    VoiceSettings settings(float volumeScale) const;

    Voice clipVoice_;
    bool clipAwaited_ = false;  // play() met a clip still being made
    std::vector<Voice> oneShots_;
};

}  // namespace bw
