#include "game/player/player_sounds.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_system.h"
#include "game/core/saved_keys.h"

namespace bw {

namespace {

// A stroke that cuts nothing swishes dully through the air, well under a cut.
constexpr const char* kMissClip = "strokeMiss";
constexpr float kMissVolume = 0.6f;  // share of full volume [0, 1]
// Cuts vary around their recorded pitch, some lower and some higher, so a run of them never
// sounds like one sample repeated.
constexpr float kSliceMinPitch = 0.9f;
constexpr float kSliceMaxPitch = 1.12f;
constexpr float kCriticalPitch = 1.25f;
constexpr float kShurikenVolume = 0.3f;  // share of full volume [0, 1]
// The music sinks under the victory sting and comes back as it ends.
constexpr float kDuckedMusic = 0.3f;      // share of the music's volume [0, 1]
constexpr float kStingSeconds = 1.5f;     // real seconds
constexpr double kCoinGapSeconds = 0.07;  // real seconds between two dings at most

float randomIn(float min, float max) {
    return engine().random().range(min, max);
}

void startLoopUnlessPlaying(const Ref<AudioSource>& source, bool status) {
    if (!source) return;
    if (!status)
        source->stop();
    else if (!source->isPlaying())
        source->play();
}

// Over whatever the source still plays, so two in a row overlap instead of cutting the first.
void playOver(const Ref<AudioSource>& source, float volumeScale = 1, float pitchScale = 1) {
    if (source) source->playOneShot(source->clip, volumeScale, pitchScale);
}

}  // namespace

void PlayerSounds::start() {
    auto* source = object().addComponent<AudioSource>();
    source->playOnAwake = false;
    source->spatial = true;
    sliceAudioSource = source;
    sliceClips.push_back("slice1");
}

bool PlayerSounds::isSoundOff() const {
    return read(keys::sound) == 0;
}

void PlayerSounds::playSlice(const SliceSound& sound) {
    if (isSoundOff() || !sliceAudioSource || sliceClips.empty()) return;
    AudioSource& source = *sliceAudioSource;
    source.clip = sliceClips[size_t(nextSliceClip_) % sliceClips.size()];
    float pitch = randomIn(kSliceMinPitch, kSliceMaxPitch);
    float volume = randomIn(0.7f, 1.0f);
    if (sound.critical) {
        volume = 1;
        pitch = kCriticalPitch;
    }
    if (sound.shuriken) volume = kShurikenVolume;
    source.playOneShot(source.clip, volume, pitch);
    nextSliceClip_ = nextSliceClip_ + 1 >= int(sliceClips.size()) ? 0 : nextSliceClip_ + 1;
    if (sound.splash) playSplash();
}

void PlayerSounds::restartSliceClips() {
    nextSliceClip_ = 0;
}

void PlayerSounds::playSplash() {
    if (isSoundOff() || !splashAudioSource) return;
    playOver(splashAudioSource, randomIn(0.5f, 0.8f), randomIn(0.9f, 1.1f));
}

void PlayerSounds::playWalk(bool status) {
    if (!isSoundOff()) startLoopUnlessPlaying(walkAudioSource, status);
}

// The rise is a one-shot: it starts with the warp and rings out on its own, however long the
// warp lasts.
void PlayerSounds::playWarp(bool status) {
    if (status && !isSoundOff()) playOver(warpAudioSource);
}

void PlayerSounds::warpVibration(bool status) {
    if (status) hapticPulse(HapticKind::Selection);
}

void PlayerSounds::softSlice() {
    if (!isSoundOff() && sliceAudioSource) {
        // 25, not 0.25: the output caps it at full volume.
        sliceAudioSource->playOneShot(sliceAudioSource->clip, randomIn(0.15f, 25.0f),
                                      randomIn(1.1f, 1.3f));
    }
    const bool won = GameManager::instance && GameManager::instance->state() == GameState::Victory;
    if (!won) justHaptic();
}

void PlayerSounds::playMiss() {
    if (isSoundOff() || !sliceAudioSource) return;
    // A one-shot, so a cut that follows at once is not cut short.
    sliceAudioSource->playOneShot(kMissClip, kMissVolume);
}

void PlayerSounds::justHaptic() {
    hapticPulse(HapticKind::Soft);
}

void PlayerSounds::playVictory() {
    hapticPulse(HapticKind::Success);
    if (isSoundOff()) return;
    playOver(victorySource);
    if (auto* audio = AudioSystem::current())
        audio->duck(AudioBus::Music, kDuckedMusic, kStingSeconds);
}

void PlayerSounds::playUpgradeUnlocked() {
    if (!isSoundOff()) playOver(upgradeUnlockedSource);
}

void PlayerSounds::playCoin() {
    const double now = engine().time().unscaledTime();
    if (isSoundOff() || now - lastCoin_ < kCoinGapSeconds) return;
    lastCoin_ = now;
    playOver(coinSource, 1, randomIn(0.97f, 1.03f));
}

void PlayerSounds::playExplosion() {
    if (!isSoundOff()) playOver(explosionSource, 1, randomIn(0.92f, 1.05f));
}

PlayerSounds* PlayerSounds::of(World& world) {
    return world.findComponent<PlayerSounds>(true);
}

BW_REFLECT(PlayerSounds) {
    BW_FIELD(walkAudioSource);
    BW_FIELD(warpAudioSource);
    BW_FIELD(splashAudioSource);
    BW_FIELD(victorySource);
    BW_FIELD(upgradeUnlockedSource);
    BW_FIELD(coinSource);
    BW_FIELD(explosionSource);
    BW_FIELD(sliceClips);
    BW_OPERATION(softSlice);
    BW_OPERATION(justHaptic);
    BW_OPERATION(playVictory);
    BW_OPERATION(playUpgradeUnlocked);
    BW_OPERATION(playSplash);
    BW_OPERATION(playCoin);
    BW_OPERATION(playExplosion);
}

}  // namespace bw
