/*
 * Writes a 44-byte header and then the samples. The sizes are worked out from the sample count
 * beforehand, so the file is written front to back without seeking.
 */
#include "wav_writer.h"

#include <cstdint>
#include <fstream>
#include <string_view>

namespace bw::test {

namespace {

// WAV is little-endian whatever the machine.
void put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {char(v & 0xff), char(v >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, uint32_t v) {
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}

// Writes exactly four bytes whatever the view's length, so the text must have at least four.
void tag(std::ofstream& out, std::string_view fourCharacters) {
    out.write(fourCharacters.data(), 4);
}

}  // namespace

bool writeWav(const std::filesystem::path& path, const AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    constexpr uint16_t kBytesPerSample = 2;
    const uint32_t dataBytes = uint32_t(clip.samples.size() * kBytesPerSample);
    tag(out, "RIFF");
    // Counts what follows this field: 4 for WAVE, 24 for the format chunk and 8 for the data
    // chunk's head, plus the samples.
    put32(out, 36 + dataBytes);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, AudioClip::kSampleRate);
    put32(out, AudioClip::kSampleRate * kBytesPerSample);
    put16(out, kBytesPerSample);
    put16(out, 16);
    tag(out, "data");
    put32(out, dataBytes);
    // The cast keeps the bit pattern: -1 goes out as 0xffff.
    for (int16_t s : clip.samples) put16(out, uint16_t(s));
    return bool(out);
}

}  // namespace bw::test
