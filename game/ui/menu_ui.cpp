/*
 * Shows the saved sound and vibration settings and the rocket count on the menu, and flips a
 * setting when its button is pressed. Settings are read from the saved keys each time, with no
 * copy kept here.
 */
#include "game/ui/menu_ui.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "game/core/play_pause.h"
#include "game/core/saved_keys.h"
#include "game/ui/sound_switches.h"

namespace bw {

void MenuUi::start() {
    showSwitches();
    if (rocketCountText) rocketCountText->text = std::to_string(read(keys::rocketsAvailable));
}

void MenuUi::showSwitches() {
    // A cross means off, hence the negation.
    if (soundCross) soundCross->setActive(!isOn(keys::sound));
    if (vibrationCross) vibrationCross->setActive(!isOn(keys::vibration));
}

void MenuUi::onSoundToggled() {
    // Worked out once, before the switch, so that both calls below act on the same answer even
    // though the setting changes between them.
    const bool turnOn = !isOn(keys::sound);
    switchSound(turnOn);
    pauseAllAudio(!turnOn);
}

void MenuUi::onVibrationToggled() {
    switchVibration(!isOn(keys::vibration));
}

void MenuUi::hideNewSwordNotice() {
    if (newSwordNotice) newSwordNotice->setActive(false);
}

BW_REFLECT(MenuUi) {
    BW_FIELD(soundCross);
    BW_FIELD(vibrationCross);
    BW_FIELD(rocketCountText);
    BW_FIELD(newSwordNotice);
    BW_FIELD(levelText);
    BW_OPERATION(onSoundToggled);
    BW_OPERATION(onVibrationToggled);
    BW_OPERATION(hideNewSwordNotice);
}

}  // namespace bw
