/*
 * Sends the time scale to the world's AttackController, or straight to the engine clock when there
 * is none, and the pause flag to the audio system if one is installed.
 */
#include "game/core/play_pause.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/player/attack_controller.h"

namespace bw {

void setPlayTimeScale(float scale) {
    if (auto* attackController = engine().world().findComponent<AttackController>())
        attackController->setTimeScale(scale);
    else
        engine().time().setTimeScale(scale);
}

void pauseAllAudio(bool paused) {
    if (auto* audio = engine().system<AudioSystem>()) audio->setPaused(paused);
}

}  // namespace bw
