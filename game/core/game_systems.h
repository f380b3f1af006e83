#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace bw {

class Engine;

// Installs the engine systems every scene of the game may use, in frame order: physics,
// navigation, the UI pass, the camera rig, the publisher SDK (its desktop stand-in, configured by
// the "publisher" record), sound (silent when headless, unless `audio` is given) and haptics.
void installGameSystems(Engine& engine, bool headless, std::unique_ptr<AudioBackend> audio = {});

}  // namespace bw
