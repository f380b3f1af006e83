/*
 * Holds the game's sound settings and passes them to the backend as they change, then once a frame
 * hands it the listener's pose and the elapsed time.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/null_audio_backend.h"
#include "engine/platform/base/assert.h"
#include "engine/scene/camera.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace bw {

// A null backend is replaced by the silent one, so backend_ can be used without a check.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

AudioSystem* AudioSystem::current() {
    return Engine::exists() ? engine().system<AudioSystem>() : nullptr;
}

void AudioSystem::setPaused(bool paused) {
    paused_ = paused;
    backend_->setPaused(paused_ || inBackground_);
}

void AudioSystem::applicationPaused(bool paused) {
    inBackground_ = paused;
    // Either reason alone holds the sound, so each keeps its own flag and the backend gets the two
    // combined.
    backend_->setPaused(paused_ || inBackground_);
}

void AudioSystem::setVolume(float volume) {
    // Checked before the clamp, which would let a NaN through.
    BW_ASSERT(std::isfinite(volume), "the volume must be finite");
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setVolume(volume_);
}

void AudioSystem::setBusVolume(AudioBus bus, float gain) {
    BW_ASSERT(std::isfinite(gain), "a bus volume must be finite");
    busVolumes_[busIndex(bus)] = std::clamp(gain, 0.0f, 1.0f);
    backend_->setBusGain(bus, busVolumes_[busIndex(bus)]);
}

void AudioSystem::render() {
    // The pose goes in before update, which may mix this frame's sound. With no main camera the
    // last pose stays. Unscaled time keeps the sound independent of the game's time scale.
    if (const Camera* camera = Camera::main()) {
        const Transform& t = camera->transform();
        backend_->setListener({t.position(), t.forward(), t.up()});
    }
    backend_->update(engine().time().unscaledDeltaTime());
}

}  // namespace bw
