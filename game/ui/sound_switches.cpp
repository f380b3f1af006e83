/*
 * Stores a changed switch first and then has every menu and settings panel found redraw itself, an
 * order that matters because the settings panel reads the saved values back.
 */
#include "game/ui/sound_switches.h"

#include "engine/scene/engine.h"
#include "engine/scene/world.h"
#include "game/core/saved_keys.h"
#include "game/player/background_music.h"
#include "game/ui/menu_ui.h"
#include "game/ui/settings_panel.h"

namespace bw {

namespace {

void showEverywhere() {
    const World& world = engine().world();
    for (MenuUi* menu : world.findComponents<MenuUi>(true)) menu->showSwitches();
    for (SettingsPanel* settings : world.findComponents<SettingsPanel>(true))
        settings->showSwitches();
}

BackgroundMusic* music() {
    return engine().world().findComponent<BackgroundMusic>(true);
}

}  // namespace

void switchSound(bool on) {
    // A music player, if there is one, is handed the change; the key is written here only when
    // there is none.
    if (BackgroundMusic* playing = music())
        playing->onSoundToggled(on);
    else
        write(keys::sound, on ? 1 : 0);
    showEverywhere();
}

void switchMusic(bool on) {
    write(keys::music, on ? 1 : 0);
    // Called after the write, so the new preference is already stored when the player applies it.
    if (BackgroundMusic* playing = music()) playing->applySoundSetting();
    showEverywhere();
}

void switchVibration(bool on) {
    write(keys::vibration, on ? 1 : 0);
    showEverywhere();
}

}  // namespace bw
