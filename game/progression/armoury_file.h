#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progression/saved_sword.h"

namespace bw {

// The root object of "armoryData.json": the catalogue's saved fields in their written order.
// Each sword's entry names its sword by id inside "weaponSetup", so a catalogue that gains or
// loses swords still gives every saved state to its own sword; builds that never read the id
// see the same fields as before.
struct ArmouryFile {
    int equippedId = 0;
    std::vector<SavedSword> swords;
    bool prestigeMode = false;

    // One line of JSON, fields by name in declaration order, no whitespace.
    std::string toJson() const;

    // What a file held: the whole of it, or the part that could be recovered. Numbers past an
    // int's range are held at its ends.
    struct Parsed;
    static Parsed fromJson(const std::string& text);
    // For a text that is not JSON: every sword entry written out in full, found by a single
    // bounded pass (no recursion, no backtracking), whatever the damage or the text's length.
    static Parsed salvage(std::string_view text);
};

struct ArmouryFile::Parsed {
    ArmouryFile data;
    // One per entry of `data.swords`: the sword id the entry was written with, if any (files
    // of older builds carry none).
    std::vector<std::optional<int>> swordIds;
    // False when the text was not entirely a file of this form; `fault` then says what was
    // wrong first and where.
    bool intact = true;
    std::string fault;
    bool hasEquippedId = false;

    // Holds nothing of an armoury: no sword entry and no equipped sword.
    bool empty() const { return data.swords.empty() && !hasEquippedId; }
};

}  // namespace bw
