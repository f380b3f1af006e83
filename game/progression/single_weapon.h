#pragma once

#include <memory>

#include "game/progression/weapon_setup.h"

namespace bw {

// The saved state of one sword, in the order the armoury file writes it.
class SingleWeapon {
public:
    static constexpr int kNotOwnedOrder = 100;

    // Relinked by catalogue position on every load; never read from the file.
    std::shared_ptr<const WeaponSetup> weaponSetup;
    int currentLevel = 1;
    bool available = false;
    int unlockedOrder = 0;
    // Passed over once in the new-sword choice.
    bool backLog = false;

    int id() const { return weaponSetup ? weaponSetup->weaponID : -1; }
};

}  // namespace bw
