#pragma once

#include "engine/scene/engine.h"

namespace bw {

// Installed when the game starts with --developer. Only then do the keyboard's developer keys work
// (T restarts, O freezes and thaws, 1 slows time, the arrows change the worn armour), so a desktop
// player pressing one never loses an upgrade.
class DeveloperKeys : public EngineSystem {
public:
    // Whether the running engine has them.
    static bool on();
};

}  // namespace bw
