/*
 * Ties a scene component's fields to voices in the current backend. Starting a sound stores its
 * voice id, and lateUpdate uses the stored ids each frame to drop finished voices and push the
 * current fields to the rest. A clip that is still being made is remembered and started from
 * lateUpdate.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

namespace {

constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 4;

// Looked up on each call, and null when no audio system is installed; the callers then do nothing.
AudioBackend* output() {
    AudioSystem* system = AudioSystem::current();
    return system ? &system->backend() : nullptr;
}

}  // namespace

// The product is clamped, not each factor: volume 0.5 with scale 3 gives 1.
VoiceSettings AudioSource::settings(float volumeScale) const {
    return {std::clamp(volume * volumeScale, 0.0f, 1.0f), std::clamp(pitch, kMinPitch, kMaxPitch),
            spatial, transform().position(), bus};
}

void AudioSource::play() {
    AudioBackend* backend = output();
    if (!backend || !isActiveAndEnabled() || clip.empty()) return;
    backend->stop(clipVoice_.id);
    clipVoice_ = {};
    AudioClipPtr found = AudioClips::get(clip);
    // Set only while the clip is pending, so a missing or broken recipe is not asked for again
    // each frame.
    clipAwaited_ = !found && AudioClips::pending(clip);
    if (found) clipVoice_.id = backend->play(found, loop, settings(1));
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    AudioBackend* backend = output();
    if (!backend || !isActiveAndEnabled()) return;
    // The scale is kept beside the id so that lateUpdate can work out the volume again; a play
    // that returned 0 is not kept.
    if (AudioClipPtr found = AudioClips::get(clipName))
        if (VoiceId id = backend->play(found, false, settings(volumeScale)))
            oneShots_.push_back({id, volumeScale});
}

void AudioSource::stop() {
    if (AudioBackend* backend = output()) {
        backend->stop(clipVoice_.id);
        for (const Voice& v : oneShots_) backend->stop(v.id);
    }
    clipVoice_ = {};
    clipAwaited_ = false;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioBackend* backend = output();
    if (!backend) return false;
    return backend->isPlaying(clipVoice_.id) ||
           std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const Voice& v) { return backend->isPlaying(v.id); });
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::lateUpdate() {
    // Must come before the early return below, since an awaited clip has no voice yet.
    if (clipAwaited_ && !AudioClips::pending(clip)) play();
    if (!clipVoice_.id && oneShots_.empty()) return;
    AudioBackend* backend = output();
    if (!backend) return;
    // Finished voices are forgotten first, so only sounding ones get new settings.
    if (!backend->isPlaying(clipVoice_.id)) clipVoice_ = {};
    std::erase_if(oneShots_, [&](const Voice& v) { return !backend->isPlaying(v.id); });
    if (clipVoice_.id) backend->change(clipVoice_.id, settings(1));
    for (const Voice& v : oneShots_) backend->change(v.id, settings(v.volumeScale));
}

BW_REFLECT(AudioSource) {
    BW_FIELD(clip);
    BW_FIELD(volume);
    BW_FIELD(pitch);
    BW_FIELD(loop);
    BW_FIELD(playOnAwake);
    BW_FIELD(spatial);
    BW_FIELD(bus);
    BW_OPERATION(play);
    BW_OPERATION(stop);
}

}  // namespace bw
