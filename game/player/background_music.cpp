/*
 * Plays or stops the background music according to two saved settings, sound and music, both of
 * which must be on; the settings are read again at start and after each switch of the sound.
 */
#include "game/player/background_music.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/saved_keys.h"

namespace bw {

void BackgroundMusic::awake() {
    audioSource = object().getComponent<AudioSource>();
    object().keepOnLoad();
}

void BackgroundMusic::start() {
    applySoundSetting();
}

void BackgroundMusic::applySoundSetting() {
    if (!audioSource) return;
    if (isOn(keys::sound) && isOn(keys::music))
        audioSource->play();
    else
        audioSource->stop();
}

void BackgroundMusic::onSoundToggled(bool status) {
    write(keys::sound, status ? 1 : 0);
    // Sources are only enabled here, never disabled. Switching the sound off stops just the music
    // source, through applySoundSetting.
    if (status)
        for (AudioSource* source : object().world().findComponents<AudioSource>())
            source->setEnabled(true);
    applySoundSetting();
}

BW_REFLECT(BackgroundMusic) {
    BW_OPERATION(applySoundSetting);
    BW_OPERATION(onSoundToggled);
}

}  // namespace bw
