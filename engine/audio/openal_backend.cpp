#include "engine/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/platform/base/log.h"

namespace bw {

namespace {

// The mix goes to the device in blocks; a few queued keep it fed through a slow frame, few
// enough that a cut is heard with its stroke.
constexpr size_t kBlockSamples = 512;  // about 12 ms
constexpr size_t kBlocks = 4;

// The game's mix streamed to one OpenAL source: voices, buses, fades and the limiter are all the
// mixer's, the device only plays what it is handed.
class OpenAlOutput : public AudioMixer {
public:
    OpenAlOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        alGenSources(1, &source_);
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alGenBuffers(ALsizei(kBlocks), buffers_.data());
        for (ALuint buffer : buffers_) fill(buffer);
        alSourceQueueBuffers(source_, ALsizei(kBlocks), buffers_.data());
        alSourcePlay(source_);
    }

    ~OpenAlOutput() override {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        alDeleteBuffers(ALsizei(kBlocks), buffers_.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    // The device keeps its own time: the blocks it has played are mixed again and queued.
    void update(float) override {
        ALint done = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &done);
        for (ALint i = 0; i < done; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source_, 1, &buffer);
            fill(buffer);
            alSourceQueueBuffers(source_, 1, &buffer);
        }
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        // A frame long enough to drain the queue stops the source: it starts again.
        if (state != AL_PLAYING) alSourcePlay(source_);
    }

private:
    void fill(ALuint buffer) {
        render(block_);
        for (size_t i = 0; i < kBlockSamples; ++i)
            pcm_[i] = int16_t(std::lround(block_[i] * 32767));
        alBufferData(buffer, AL_FORMAT_MONO16, pcm_.data(), ALsizei(sizeof(pcm_)),
                     AudioClip::kSampleRate);
    }

    ALCdevice* device_;
    ALCcontext* context_;
    ALuint source_ = 0;
    std::array<ALuint, kBlocks> buffers_{};
    std::array<float, kBlockSamples> block_{};
    std::array<int16_t, kBlockSamples> pcm_{};
};

}  // namespace

std::unique_ptr<AudioBackend> openOpenAlBackend() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlOutput>(device, context);
}

std::unique_ptr<AudioBackend> openAudioOutput() {
    if (auto device = openOpenAlBackend()) return device;
    Log::warning("No audio output device: sounds are silent");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace bw
