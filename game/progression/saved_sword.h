#pragma once

#include <memory>

#include "game/progression/sword_record.h"

namespace bw {

// The saved state of one sword, in the order the armoury file writes it.
class SavedSword {
public:
    static constexpr int kNotOwnedOrder = 100;
    // Prestige mode levels a sword without a limit of its own; this one is far past any real
    // play and keeps every sum with a level inside an int.
    static constexpr int kHighestLevel = 1'000'000;

    // Linked on every load to the record the saved entry names (by catalogue position for
    // files that name none).
    std::shared_ptr<const SwordRecord> record;
    int currentLevel = 1;
    bool owned = false;
    int unlockedOrder = 0;
    // Passed over once in the new-sword choice.
    bool setAside = false;

    int id() const { return record ? record->swordId : -1; }
};

}  // namespace bw
