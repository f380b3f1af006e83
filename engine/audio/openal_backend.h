#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace bw {

// The default output device through OpenAL Soft; null when the machine has none.
std::unique_ptr<AudioBackend> openOpenAlBackend();

// The device, or the null backend (with a log line saying so) when there is none: the game plays
// on in silence.
std::unique_ptr<AudioBackend> openAudioOutput();

}  // namespace bw
