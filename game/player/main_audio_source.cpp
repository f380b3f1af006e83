/*
 * Plays or stops its object's own audio source according to the saved sound setting, on an object
 * marked to be kept on load.
 */
#include "game/player/main_audio_source.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/saved_keys.h"

namespace bw {

void MainAudioSource::awake() {
    audioSource = object().getComponent<AudioSource>();
    object().keepOnLoad();
}

void MainAudioSource::start() {
    InitSound();
}

void MainAudioSource::InitSound() {
    if (!audioSource) return;
    if (isOn(keys::sound))
        audioSource->play();
    else
        audioSource->stop();
}

void MainAudioSource::ChangeSoundStatus(bool status) {
    // Saved first, because InitSound reads this key to choose between play and stop.
    write(keys::sound, status ? 1 : 0);
    // Switching on also re-enables the sources found in the world; switching off stops just this
    // object's own source.
    if (status)
        for (AudioSource* source : object().world().findComponents<AudioSource>())
            source->setEnabled(true);
    InitSound();
}

BW_REFLECT(MainAudioSource) {
    type.operation("InitSound", &MainAudioSource::InitSound)
        .operation("ChangeSoundStatus", &MainAudioSource::ChangeSoundStatus);
}

}  // namespace bw
