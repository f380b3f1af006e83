/*
 * Plays the ninja's clips and sends haptic pulses when other code asks for them. The slice source
 * is built in start(), while the walk, warp, splash, victory and upgrade sources are filled in
 * through reflection, so a source is tested for null before it is used. The saved sound setting is
 * read again at every sound request, so a change takes effect on the next call. Haptic pulses do
 * not pass through that check.
 */
#include "game/player/audio_sword.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/time/random.h"
#include "game/core/game_manager.h"
#include "game/core/haptic_pulse.h"
#include "game/core/saved_keys.h"

namespace bw {

namespace {

float randomIn(float min, float max) {
    return engine().random().range(min, max);
}

// Can be called repeatedly with true: a loop that is already running gets no second play().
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

// Fills sliceAudioSource, which reflection does not set; PlaySlice and SoftSlice make no sound
// while it is null.
void AudioSword::start() {
    auto* source = object().addComponent<AudioSource>();
    source->playOnAwake = false;
    source->spatial = true;
    sliceAudioSource = source;
    sliceClips.push_back("slice1");
}

bool AudioSword::IsSoundOff() const {
    return read(keys::sound) == 0;
}

void AudioSword::PlaySlice(bool splash, bool isCritical, bool shuriken) {
    if (IsSoundOff() || !sliceAudioSource || sliceClips.empty()) return;
    AudioSource& source = *sliceAudioSource;
    // currentIndex is public, and the list may have shrunk since the last slice, so the modulo
    // brings the index back into range.
    source.clip = sliceClips[size_t(currentIndex) % sliceClips.size()];
    source.pitch = randomIn(1.0f, 1.3f);
    source.volume = randomIn(0.6f, 1.0f);
    // The overrides build on each other: a critical shuriken keeps pitch 1.8 but drops from volume
    // 2 to 0.2.
    if (isCritical) {
        source.volume = 2;
        source.pitch = 1.8f;
    }
    if (shuriken) source.volume = 0.2f;
    source.play();
    // With three clips the index runs 0, 1, 2, 0.
    currentIndex = currentIndex + 1 >= int(sliceClips.size()) ? 0 : currentIndex + 1;
    if (splash) PlaySplash();
}

void AudioSword::PlaySplash() {
    if (IsSoundOff() || !splashAudioSource) return;
    splashAudioSource->pitch = randomIn(1.0f, 1.3f);
    splashAudioSource->volume = randomIn(0.05f, 0.4f);
    splashAudioSource->play();
}

void AudioSword::PlayWalk(bool status) {
    if (!IsSoundOff()) startLoopUnlessPlaying(walkAudioSource, status);
}

void AudioSword::PlayWarp(bool status) {
    if (!IsSoundOff()) startLoopUnlessPlaying(warpAudioSource, status);
}

void AudioSword::WarpVibration(bool status) {
    if (status) hapticPulse(HapticKind::Selection);
}

void AudioSword::SoftSlice() {
    if (!IsSoundOff() && sliceAudioSource) {
        sliceAudioSource->pitch = randomIn(1.2f, 1.5f);
        // 25, not 0.25: the output caps it at full volume.
        sliceAudioSource->volume = randomIn(0.15f, 25.0f);
        sliceAudioSource->play();
    }
    // A missing GameManager counts as not won, so the pulse still fires; it also fires with the
    // sound off.
    const bool won = GameManager::Instance && GameManager::Instance->State == GameState::Victory;
    if (!won) JustHaptic();
}

void AudioSword::JustHaptic() {
    hapticPulse(HapticKind::Soft);
}

void AudioSword::WinningNoise() {
    hapticPulse(HapticKind::Success);
    if (!IsSoundOff()) playSource(victorySource);
}

void AudioSword::PlayUpgradeUnlocked() {
    if (!IsSoundOff()) playSource(upgradeUnlocked);
}

BW_REFLECT(AudioSword) {
    type.field("walkAudioSource", &AudioSword::walkAudioSource)
        .field("warpAudioSource", &AudioSword::warpAudioSource)
        .field("splashAudioSource", &AudioSword::splashAudioSource)
        .field("victorySource", &AudioSword::victorySource)
        .field("upgradeUnlocked", &AudioSword::upgradeUnlocked)
        .field("sliceClips", &AudioSword::sliceClips)
        .operation("SoftSlice", &AudioSword::SoftSlice)
        .operation("JustHaptic", &AudioSword::JustHaptic)
        .operation("WinningNoise", &AudioSword::WinningNoise)
        .operation("PlayUpgradeUnlocked", &AudioSword::PlayUpgradeUnlocked)
        .operation("PlaySplash", &AudioSword::PlaySplash);
}

}  // namespace bw
