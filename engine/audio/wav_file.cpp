/*
 * Writes and reads one fixed WAV layout, a 44-byte header followed by 16-bit samples, and converts
 * float samples to that width. The writer puts the fields out in file order; the reader loads the
 * whole file and checks fields at the same fixed offsets, so a WAV with extra chunks ahead of its
 * data is turned down.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace bw {

namespace {

constexpr uint16_t kBytesPerSample = 2;
constexpr size_t kHeaderBytes = 44;

// WAV is little-endian whatever the machine.
void put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {char(v & 0xff), char(v >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, uint32_t v) {
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}

void tag(std::ofstream& out, std::string_view fourCharacters) {
    out.write(fourCharacters.data(), 4);
}

}  // namespace

bool writeWav(const std::filesystem::path& path, std::span<const int16_t> samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const uint32_t dataBytes = uint32_t(samples.size() * kBytesPerSample);
    tag(out, "RIFF");
    // The RIFF size leaves out the tag and this field, 8 of the 44 header bytes: 100 samples give
    // 236.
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
    for (int16_t s : samples) put16(out, uint16_t(s));
    return bool(out);
}

std::optional<std::vector<int16_t>> readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Keeps the fixed offsets below in bounds; a file that did not open has no bytes and ends here
    // too.
    if (bytes.size() < kHeaderBytes) return std::nullopt;
    const auto u16 = [&](size_t at) { return uint32_t(bytes[at] | bytes[at + 1] << 8); };
    const auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    const auto text = [&](size_t at) {
        return std::string_view(reinterpret_cast<const char*>(bytes.data()) + at, 4);
    };
    const bool ours = text(0) == "RIFF" && text(8) == "WAVE" && text(12) == "fmt " &&
                      u16(20) == 1 && u16(22) == 1 && u32(24) == AudioClip::kSampleRate &&
                      u16(34) == 16 && text(36) == "data";
    const size_t count = u32(40) / kBytesPerSample;
    if (!ours || bytes.size() < kHeaderBytes + count * kBytesPerSample) return std::nullopt;
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) samples[i] = int16_t(u16(kHeaderBytes + 2 * i));
    return samples;
}

// Scaling by 32767 keeps both signs even: 1 gives 32767, -1 gives -32767, and 0.5 gives 16384.
int16_t toPcm(float sample) {
    return int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
}

}  // namespace bw
