#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/progression/saved_sword.h"

namespace bw {

// The root object of "armoryData.json": the catalogue's saved fields in their written order.
struct ArmouryFile {
    int equippedId = 0;
    std::vector<SavedSword> swords;
    bool prestigeMode = false;

    // One line of JSON, fields by name in declaration order, no whitespace.
    std::string toJson() const;

    // What a file held: the whole of it, or the part that could be recovered.
    struct Parsed;
    static Parsed fromJson(const std::string& text);
};

struct ArmouryFile::Parsed {
    ArmouryFile data;
    // False when the text was not valid JSON of this form and `data` is what could be salvaged
    // from it (every sword entry that was written out in full).
    bool intact = true;
    bool hasEquippedId = false;
};

}  // namespace bw
