#pragma once

#include <string>
#include <vector>

#include "tests/game/progression/swords_test.h"

namespace bw::test {

// A catalogue part-way through a game: swords 0, 2 and 5 owned (unlocked in that order, at levels
// 3, 2 and 1), sword 3 passed over once, sword 2 in hand.
inline void makeProgress(ArmouryData& data) {
    auto own = [&](int index, int order, int level) {
        data.swords[size_t(index)].owned = true;
        data.swords[size_t(index)].unlockedOrder = order;
        data.swords[size_t(index)].currentLevel = level;
    };
    own(0, 0, 3);
    own(2, 1, 2);
    own(5, 2, 1);
    data.swords[3].setAside = true;
    data.equip(data.swords[2]);
}

// The saved state of one sword, for comparing.
struct Entry {
    int level;
    bool available;
    int order;
    bool setAside;
    bool operator==(const Entry&) const = default;
};

inline Entry entryOf(const SavedSword& w) {
    return {w.currentLevel, w.owned, w.unlockedOrder, w.setAside};
}

inline std::vector<Entry> entriesOf(const std::vector<SavedSword>& swords) {
    std::vector<Entry> entries;
    for (const SavedSword& w : swords) entries.push_back(entryOf(w));
    return entries;
}

// The file cut short 30 bytes into its fourth entry, as a crash mid-write of a plain (not
// atomic) save leaves it.
inline std::string cutInFourthEntry(const std::string& good) {
    size_t at = 0;
    for (int i = 0; i < 4; ++i) at = good.find("{\"weaponSetup\"", at + 1);
    return good.substr(0, at + 30);
}

}  // namespace bw::test
