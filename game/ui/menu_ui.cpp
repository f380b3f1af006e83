/*
 * Switches sound and vibration and shows the saved state of both. The saved values are the single
 * source: each switch reads its value, writes the opposite and then has refreshCrosses redraw from
 * what was saved. The rocket count is read once, in start.
 */
#include "game/ui/menu_ui.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/saved_keys.h"
#include "game/player/main_audio_source.h"

namespace bw {

namespace {

void pauseAllAudio(bool paused) {
    if (auto* audio = engine().system<AudioSystem>()) audio->setPaused(paused);
}

}  // namespace

void MenuUi::awake() {
    mas = object().world().findComponent<MainAudioSource>(true);
}

void MenuUi::start() {
    refreshCrosses();
    if (gemsTxt) gemsTxt->text = std::to_string(read(keys::rocketsAvailable));
}

void MenuUi::refreshCrosses() {
    // A cross means off, so it is active exactly when the saved switch is not on.
    if (soundCross) soundCross->setActive(!isOn(keys::sound));
    if (vibrationCross) vibrationCross->setActive(!isOn(keys::vibration));
}

void MenuUi::ChangeSoundStatus() {
    // The new state is worked out before the write, since isOn would give the flipped value
    // afterwards. The music source and the audio system then follow that same state.
    const bool turnOn = !isOn(keys::sound);
    write(keys::sound, turnOn ? 1 : 0);
    if (mas) mas->ChangeSoundStatus(turnOn);
    pauseAllAudio(!turnOn);
    // Has to come after the write, because the crosses are drawn from the saved value.
    refreshCrosses();
}

void MenuUi::ChangeVibrationtatus() {
    write(keys::vibration, isOn(keys::vibration) ? 0 : 1);
    refreshCrosses();
}

void MenuUi::DisableNewPostWarn() {
    if (fullPostObj) fullPostObj->setActive(false);
}

BW_REFLECT(MenuUi) {
    type.field("soundCross", &MenuUi::soundCross)
        .field("vibrationCross", &MenuUi::vibrationCross)
        .field("gemsTxt", &MenuUi::gemsTxt)
        .field("descriptionTxt", &MenuUi::descriptionTxt)
        .field("fullPostObj", &MenuUi::fullPostObj)
        .field("newWeaponPostImg", &MenuUi::newWeaponPostImg)
        .field("imgToMovePostObj", &MenuUi::imgToMovePostObj)
        .field("metaBtnPos", &MenuUi::metaBtnPos)
        .field("myLvlDisplay", &MenuUi::myLvlDisplay)
        .operation("ChangeSoundStatus", &MenuUi::ChangeSoundStatus)
        .operation("ChangeVibrationtatus", &MenuUi::ChangeVibrationtatus)
        .operation("DisableNewPostWarn", &MenuUi::DisableNewPostWarn);
}

}  // namespace bw
