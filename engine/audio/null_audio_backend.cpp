/*
 * Keeps the books of a sound device without making sound. Starting a sound adds a record to a
 * bounded history and a voice to a map; each update then moves the voices' playheads by real time
 * times pitch, wrapping loops and erasing one-shots that have run out.
 */
#include "engine/audio/null_audio_backend.h"

#include <cmath>

namespace bw {

VoiceId NullAudioBackend::play(const AudioClipPtr& clip, bool loop, const VoiceSettings& settings) {
    if (!clip || clip->samples.empty()) return 0;
    if (played_.size() == kMaxKeptSounds) played_.pop_front();
    played_.push_back({clip->name, settings.volume, settings.pitch, loop, settings.spatial,
                       settings.position, settings.bus, time_});
    voices_[++lastId_] = {clip, loop, settings, 0};
    return lastId_;
}

void NullAudioBackend::change(VoiceId voice, const VoiceSettings& settings) {
    if (auto found = voices_.find(voice); found != voices_.end()) found->second.settings = settings;
}

void NullAudioBackend::update(float realDelta) {
    // The clock runs on through a pause; only the playheads stand still.
    time_ += realDelta;
    if (paused_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        NullVoice& v = it->second;
        const double length = v.clip->seconds();
        v.playhead += double(realDelta) * v.settings.pitch;
        if (v.playhead < length) {
            ++it;
        } else if (v.loop) {
            // The overshoot is kept: 2.3 s into a 2 s loop goes on at 0.3 s.
            v.playhead = std::fmod(v.playhead, length);
            ++it;
        } else {
            it = voices_.erase(it);
        }
    }
}

}  // namespace bw
