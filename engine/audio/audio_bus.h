#pragma once

#include <array>

#include "engine/scene/enum_names.h"

namespace bw {

// The mixer's groups of sources, each with its own volume: music and ambience apart from the
// game's effects, so a player can turn either down alone.
enum class AudioBus { Music, Effects };

constexpr size_t kAudioBusCount = 2;

// One gain per bus, indexed by the bus.
using BusGains = std::array<float, kAudioBusCount>;

constexpr size_t busIndex(AudioBus bus) {
    return size_t(bus);
}

}  // namespace bw

BW_ENUM_NAMES(bw::AudioBus, {bw::AudioBus::Music, "Music"}, {bw::AudioBus::Effects, "Effects"});
