#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/audio_mixer.h"

namespace bw {

// The game's mix without a device: each frame mixes as much sound as the frame's time lasted and
// keeps it, to be saved as a WAV file. Headless runs record on the virtual clock, so the same run
// gives the same samples.
class AudioRecorder : public AudioMixer {
public:
    void update(float realDelta) override;

    const std::vector<int16_t>& samples() const { return samples_; }
    // False, with nothing written, when the file cannot be made.
    bool save(const std::filesystem::path& file) const;

private:
    std::vector<float> block_;
    std::vector<int16_t> samples_;
    double owed_ = 0;  // samples the frames have lasted but not yet mixed
};

}  // namespace bw
