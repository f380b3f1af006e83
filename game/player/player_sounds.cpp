#include "game/player/player_sounds.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/time/random.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_system.h"
#include "game/core/saved_keys.h"

namespace bw {

namespace {

// A stroke that cuts nothing swishes dully through the air, well under a cut.
constexpr const char* kMissClip = "strokeMiss";
constexpr float kMissVolume = 0.6f;  // share of full volume [0, 1]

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

void playSource(const Ref<AudioSource>& source) {
    if (source) source->play();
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
    source.pitch = randomIn(1.0f, 1.3f);
    source.volume = randomIn(0.6f, 1.0f);
    if (sound.critical) {
        source.volume = 2;
        source.pitch = 1.8f;
    }
    if (sound.shuriken) source.volume = 0.2f;
    source.play();
    nextSliceClip_ = nextSliceClip_ + 1 >= int(sliceClips.size()) ? 0 : nextSliceClip_ + 1;
    if (sound.splash) playSplash();
}

void PlayerSounds::restartSliceClips() {
    nextSliceClip_ = 0;
}

void PlayerSounds::playSplash() {
    if (isSoundOff() || !splashAudioSource) return;
    splashAudioSource->pitch = randomIn(1.0f, 1.3f);
    splashAudioSource->volume = randomIn(0.05f, 0.4f);
    splashAudioSource->play();
}

void PlayerSounds::playWalk(bool status) {
    if (!isSoundOff()) startLoopUnlessPlaying(walkAudioSource, status);
}

void PlayerSounds::playWarp(bool status) {
    if (!isSoundOff()) startLoopUnlessPlaying(warpAudioSource, status);
}

void PlayerSounds::warpVibration(bool status) {
    if (status) hapticPulse(HapticKind::Selection);
}

void PlayerSounds::softSlice() {
    if (!isSoundOff() && sliceAudioSource) {
        sliceAudioSource->pitch = randomIn(1.2f, 1.5f);
        // 25, not 0.25: the output caps it at full volume.
        sliceAudioSource->volume = randomIn(0.15f, 25.0f);
        sliceAudioSource->play();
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
    if (!isSoundOff()) playSource(victorySource);
}

void PlayerSounds::playUpgradeUnlocked() {
    if (!isSoundOff()) playSource(upgradeUnlockedSource);
}

BW_REFLECT(PlayerSounds) {
    BW_FIELD(walkAudioSource);
    BW_FIELD(warpAudioSource);
    BW_FIELD(splashAudioSource);
    BW_FIELD(victorySource);
    BW_FIELD(upgradeUnlockedSource);
    BW_FIELD(sliceClips);
    BW_OPERATION(softSlice);
    BW_OPERATION(justHaptic);
    BW_OPERATION(playVictory);
    BW_OPERATION(playUpgradeUnlocked);
    BW_OPERATION(playSplash);
}

}  // namespace bw
