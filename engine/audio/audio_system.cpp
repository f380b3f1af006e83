#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/null_audio_backend.h"
#include "engine/platform/base/assert.h"
#include "engine/scene/camera.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace bw {

namespace {

// A duck sinks fast, so the sting is heard clear from its start, and rises gently.
constexpr float kDuckDownSeconds = 0.08f;  // real seconds from full to silent
constexpr float kDuckUpSeconds = 0.8f;     // real seconds from silent to full
// Slowed time: the music heard as if through a wall, and a little lower.
constexpr float kSlowMotionLowPass = 700;  // Hz
constexpr float kSlowMotionPitch = 0.94f;  // about a semitone down

}  // namespace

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
    backend_->setPaused(paused_ || inBackground_);
}

void AudioSystem::setVolume(float volume) {
    BW_ASSERT(std::isfinite(volume), "the volume must be finite");
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setVolume(volume_);
}

void AudioSystem::setBusVolume(AudioBus bus, float gain) {
    BW_ASSERT(std::isfinite(gain), "a bus volume must be finite");
    busVolumes_[busIndex(bus)] = std::clamp(gain, 0.0f, 1.0f);
    applyBusGain(bus);
}

void AudioSystem::applyBusGain(AudioBus bus) {
    backend_->setBusGain(bus, busVolumes_[busIndex(bus)] * ducks_[busIndex(bus)].heard);
}

void AudioSystem::duck(AudioBus bus, float gain, float seconds) {
    Duck& d = ducks_[busIndex(bus)];
    d.gain = std::clamp(gain, 0.0f, 1.0f);
    d.left = std::max(seconds, 0.0f);
}

void AudioSystem::setSlowMotion(bool on) {
    if (on == slowMotion_) return;
    slowMotion_ = on;
    const BusTone tone = on ? BusTone{kSlowMotionLowPass, kSlowMotionPitch} : BusTone{};
    backend_->setBusTone(AudioBus::Music, tone);
}

void AudioSystem::render() {
    if (const Camera* camera = Camera::main()) {
        const Transform& t = camera->transform();
        backend_->setListener({t.position(), t.forward(), t.up()});
    }
    if (const float scale = engine().time().timeScale(); scale > 0) setSlowMotion(scale < 1);
    const float delta = engine().time().unscaledDeltaTime();
    for (size_t i = 0; i < kAudioBusCount; ++i) {
        Duck& d = ducks_[i];
        const float before = d.heard;
        d.left = std::max(0.0f, d.left - delta);
        const float target = d.left > 0 ? d.gain : 1.0f;
        d.heard = target < d.heard ? std::max(target, d.heard - delta / kDuckDownSeconds)
                                   : std::min(target, d.heard + delta / kDuckUpSeconds);
        if (d.heard != before) applyBusGain(AudioBus(i));
    }
    backend_->update(delta);
}

}  // namespace bw
