/*
 * Mixes each frame's worth of sound and keeps it as 16-bit samples for save to write out.
 */
#include "engine/audio/audio_recorder.h"

#include "engine/audio/wav_file.h"

namespace bw {

void AudioRecorder::update(float realDelta) {
    owed_ += double(realDelta) * AudioClip::kSampleRate;
    // Only whole samples are mixed: 735.5 owed renders 735 and carries 0.5 to the next frame.
    const auto count = size_t(owed_);
    owed_ -= double(count);
    block_.resize(count);
    render(block_);
    for (float s : block_) samples_.push_back(toPcm(s));
}

bool AudioRecorder::save(const std::filesystem::path& file) const {
    return writeWav(file, samples_);
}

}  // namespace bw
