#pragma once

#include <memory>

#include "game/progression/sword_record.h"

namespace bw {

// The saved state of one sword, in the order the armoury file writes it.
class SavedSword {
public:
    static constexpr int kNotOwnedOrder = 100;

    // Relinked by catalogue position on every load; never read from the file.
    std::shared_ptr<const SwordRecord> record;
    int currentLevel = 1;
    bool owned = false;
    int unlockedOrder = 0;
    // Passed over once in the new-sword choice.
    bool setAside = false;

    int id() const { return record ? record->swordId : -1; }
};

}  // namespace bw
