/*
 * Plays voices on an OpenAL device by lending out a bounded pool of sources. A play call finds or
 * uploads the clip's buffer, claims a slot, loads its source and stamps the slot with a fresh id.
 * Later calls look the slot up by that id, so the id of a voice whose slot was taken over finds
 * nothing and the call has no effect. The context has to be current before the backend is
 * constructed, because the constructor already makes OpenAL calls.
 */
#include "engine/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/audio/null_audio_backend.h"
#include "engine/platform/base/log.h"

namespace bw {

namespace {

// Phones mix about this many voices; past it the oldest one-shot gives way.
constexpr size_t kMaxVoices = 32;
// Full volume within this many units of the ears, then falling off with distance.
constexpr float kReferenceDistance = 10;
// Past this distance a sound gets no quieter. The clamped inverse model gives 10 / d between the
// two limits: 0.5 at 20 units, 0.1 from 100 on.
constexpr float kMaxDistance = 100;

// OpenAL's axes are right-handed: mirroring Z keeps a sound on the right of the ears on the right.
glm::vec3 toAl(const glm::vec3& v) {
    return {v.x, v.y, -v.z};
}

// A source and the voice it was last given. The id stays when a one-shot runs out, so a set id
// does not prove that the slot still sounds; stop() puts it back to 0.
struct Slot {
    ALuint source = 0;
    VoiceId voice = 0;
    bool loop = false;
    float volume = 1;  // the voice's own, before its bus [0, 1]
    AudioBus bus = AudioBus::Effects;
};

struct Buffer {
    AudioClipPtr clip;  // kept so the address is never reused by another clip
    ALuint id = 0;
};

// The slot playing `voice`, const or not; null when none does.
template <class Slots>
auto* findSlot(Slots& slots, VoiceId voice) {
    // Id 0 must match nothing: it is what a refused play returns, and stopped slots carry it too.
    auto found = std::find_if(slots.begin(), slots.end(),
                              [&](const Slot& s) { return voice && s.voice == voice; });
    return found == slots.end() ? nullptr : &*found;
}

class OpenAlBackend : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        slots_.reserve(kMaxVoices);  // slots are handed out by address
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    }

    // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
    // source. The context is released as current before it is destroyed, and the device closes
    // last.
    ~OpenAlBackend() override {
        for (const Slot& slot : slots_) {
            alSourceStop(slot.source);
            alDeleteSources(1, &slot.source);
        }
        for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    VoiceId play(const AudioClipPtr& clip, bool loop, const VoiceSettings& settings) override {
        if (!clip || clip->samples.empty()) return 0;
        const ALuint buffer = bufferFor(clip);
        Slot* slot = buffer ? freeSlot() : nullptr;
        if (!slot) return 0;
        // A slot taken from a sounding one-shot is still playing or paused, and OpenAL rejects a
        // new buffer on such a source.
        alSourceStop(slot->source);
        alSourcei(slot->source, AL_BUFFER, ALint(buffer));
        alSourcei(slot->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        // Rewinding leaves the source in AL_INITIAL rather than AL_STOPPED. A voice started during
        // a pause stays in that state, so isPlaying counts it and setPaused(false) knows to start
        // it.
        alSourceRewind(slot->source);
        apply(*slot, settings);
        slot->voice = ++lastVoice_;
        slot->loop = loop;
        if (!paused_) alSourcePlay(slot->source);
        return slot->voice;
    }

    void change(VoiceId voice, const VoiceSettings& settings) override {
        if (Slot* slot = slotOf(voice)) apply(*slot, settings);
    }

    void stop(VoiceId voice) override {
        if (Slot* slot = slotOf(voice)) {
            alSourceStop(slot->source);
            slot->voice = 0;
        }
    }

    // Paused voices and those waiting for a pause to end count as playing; a one-shot that ran out
    // does not, though its slot still holds the id.
    bool isPlaying(VoiceId voice) const override {
        const Slot* slot = findSlot(slots_, voice);
        return slot && state(slot->source) != AL_STOPPED;
    }

    void setListener(const ListenerPose& pose) override {
        const glm::vec3 p = toAl(pose.position), at = toAl(pose.forward), up = toAl(pose.up);
        alListener3f(AL_POSITION, p.x, p.y, p.z);
        const ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }

    void setPaused(bool paused) override {
        paused_ = paused;
        for (const Slot& slot : slots_) {
            // Sources in AL_STOPPED are left alone below as well, or finished one-shots would
            // sound again when the pause ends.
            if (!slot.voice) continue;
            const ALint s = state(slot.source);
            if (paused && s == AL_PLAYING) alSourcePause(slot.source);
            if (!paused && (s == AL_PAUSED || s == AL_INITIAL)) alSourcePlay(slot.source);
        }
    }

    void setVolume(float volume) override { alListenerf(AL_GAIN, volume); }

    // OpenAL has one gain per source, holding voice volume times bus gain, so a bus change is
    // written again to each of its voices: 0.5 on a bus set to 0.4 becomes 0.2. Slot keeps the
    // voice's own volume for this.
    void setBusGain(AudioBus bus, float gain) override {
        busGains_[busIndex(bus)] = gain;
        for (const Slot& slot : slots_)
            if (slot.voice && slot.bus == bus) alSourcef(slot.source, AL_GAIN, gainOf(slot));
    }

    // The device keeps its own time.
    void update(float) override {}

private:
    static ALint state(ALuint source) {
        // Stays in place if the query fails, so such a source counts as finished.
        ALint s = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &s);
        return s;
    }

    float gainOf(const Slot& slot) const { return slot.volume * busGains_[busIndex(slot.bus)]; }

    void apply(Slot& slot, const VoiceSettings& settings) const {
        slot.volume = settings.volume;
        slot.bus = settings.bus;
        const ALuint source = slot.source;
        alSourcef(source, AL_GAIN, gainOf(slot));
        alSourcef(source, AL_PITCH, settings.pitch);
        // A sound without a place sits at the origin relative to the listener: distance 0, hence
        // no falloff, wherever the ears move.
        alSourcei(source, AL_SOURCE_RELATIVE, settings.spatial ? AL_FALSE : AL_TRUE);
        const glm::vec3 p = settings.spatial ? toAl(settings.position) : glm::vec3(0);
        alSource3f(source, AL_POSITION, p.x, p.y, p.z);
    }

    Slot* slotOf(VoiceId voice) { return findSlot(slots_, voice); }

    // Tries the cheapest choice first: a stopped or finished slot, then a new source, then the
    // one-shot with the lowest id, which is cut off. Sounding loops are not taken, so the result
    // is null when they fill every slot, and play then returns 0.
    Slot* freeSlot() {
        for (Slot& slot : slots_)
            if (!slot.voice || state(slot.source) == AL_STOPPED) return &slot;
        // The cap equals the capacity reserved in the constructor, so push_back does not move the
        // slots.
        if (slots_.size() < kMaxVoices) {
            Slot slot;
            // Clears any earlier error, so the check below speaks for this call alone.
            alGetError();
            alGenSources(1, &slot.source);
            if (alGetError() == AL_NO_ERROR) {
                alSourcef(slot.source, AL_REFERENCE_DISTANCE, kReferenceDistance);
                alSourcef(slot.source, AL_MAX_DISTANCE, kMaxDistance);
                slots_.push_back(slot);
                return &slots_.back();
            }
        }
        Slot* oldest = nullptr;
        for (Slot& slot : slots_)
            if (!slot.loop && (!oldest || slot.voice < oldest->voice)) oldest = &slot;  // ids grow
        return oldest;
    }

    // Uploads a clip on its first play and reuses the buffer afterwards. A failure returns 0 and
    // is not remembered, so the next play of the clip tries again.
    ALuint bufferFor(const AudioClipPtr& clip) {
        if (auto found = buffers_.find(clip.get()); found != buffers_.end())
            return found->second.id;
        Buffer buffer{clip, 0};
        alGetError();
        alGenBuffers(1, &buffer.id);
        alBufferData(buffer.id, AL_FORMAT_MONO16, clip->samples.data(),
                     ALsizei(clip->samples.size() * sizeof(int16_t)), AudioClip::kSampleRate);
        if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
            Log::error("Cannot hand sound \"" + clip->name +
                       "\" to the audio device (OpenAL error " + std::to_string(error) + ")");
            alDeleteBuffers(1, &buffer.id);
            return 0;
        }
        buffers_.emplace(clip.get(), buffer);
        return buffer.id;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::vector<Slot> slots_;
    std::map<const AudioClip*, Buffer> buffers_;
    VoiceId lastVoice_ = 0;
    bool paused_ = false;
    BusGains busGains_{1, 1};
};

}  // namespace

// Each failure closes what was opened before it; on success the backend owns both handles.
std::unique_ptr<AudioBackend> openOpenAlBackend() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context);
}

std::unique_ptr<AudioBackend> openAudioOutput() {
    if (auto device = openOpenAlBackend()) return device;
    Log::warning("No audio output device: sounds are silent");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace bw
