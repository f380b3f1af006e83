#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bw {

// A finished sound: mono 16-bit samples at 44.1 kHz.
struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<int16_t> samples;
    // Made to repeat: its end runs on into its start without a click.
    bool seamlessLoop = false;

    double seconds() const { return double(samples.size()) / kSampleRate; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace bw
