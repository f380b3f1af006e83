#pragma once

#include <filesystem>

#include "engine/audio/audio_clip.h"

namespace bw::test {

// Saves a clip as a 16-bit mono PCM WAV file, to listen to it or hand it to other tools.
bool writeWav(const std::filesystem::path& path, const AudioClip& clip);

}  // namespace bw::test
