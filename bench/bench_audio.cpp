#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_mixer.h"

namespace {

// A busy moment of play, one frame's worth of the mix: the music, footsteps and a burst of cuts,
// coins and a blast all sounding at once. A phone's frame is about 16.7 ms; the mix must take
// a small part of it.
void BM_MixOneFrameOfABusyFight(benchmark::State& state) {
    bw::AudioMixer mixer;
    const auto add = [&](const char* name, bool loop, bw::AudioBus bus = bw::AudioBus::Effects) {
        bw::VoiceSettings settings;
        settings.bus = bus;
        settings.pitch = 1.05f;
        mixer.play(bw::AudioClips::get(name), loop, settings);
    };
    add("music", true, bw::AudioBus::Music);
    add("footsteps", true);
    for (int i = 0; i < 4; ++i)
        for (const char* cue : {"slice1", "slice2", "slice3", "coin", "splash", "explosion"})
            add(cue, true);
    mixer.setBusTone(bw::AudioBus::Music, {700, 0.94f});
    std::vector<float> frame(735);  // 1/60 s
    for (auto _ : state) {
        mixer.render(frame);
        benchmark::DoNotOptimize(frame.data());
    }
    state.counters["voices"] = double(mixer.voiceCount());
}
BENCHMARK(BM_MixOneFrameOfABusyFight)->Unit(benchmark::kMicrosecond);

}  // namespace
