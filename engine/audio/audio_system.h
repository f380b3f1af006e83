#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/scene/engine.h"

namespace bw {

// The engine's sound: the backend every AudioSource plays through, with the ears on the main
// camera. Install with engine.install<AudioSystem>(openAudioOutput()) in the game, or with no
// backend (the null one) headless.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);

    // The current engine's; null when none is installed (then sources stay silent).
    static AudioSystem* current();

    AudioBackend& backend() { return *backend_; }

    // Holds every sound where it is, e.g. while an advert covers the game; sounds started
    // meanwhile wait too.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    // Nothing plays while the app is in the background; coming back keeps the game's own pause.
    void applicationPaused(bool paused) override;
    // The gain of everything, 0..1 (the sound setting); a finite number (BW_ASSERT).
    void setVolume(float volume);
    float volume() const { return volume_; }
    // The gain of every source on `bus` at once, 0..1, under the overall volume; a finite number
    // (BW_ASSERT).
    void setBusVolume(AudioBus bus, float gain);
    float busVolume(AudioBus bus) const { return busVolumes_[busIndex(bus)]; }

    // After every system has moved the cameras: the ears take the main camera's pose.
    void render() override;

private:
    std::unique_ptr<AudioBackend> backend_;
    bool paused_ = false;
    bool inBackground_ = false;
    float volume_ = 1;
    BusGains busVolumes_{1, 1};
};

}  // namespace bw
