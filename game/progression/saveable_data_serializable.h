#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/progression/single_weapon.h"

namespace bw {

// The root object of "armoryData.json": the catalogue's saved fields in their written order.
struct SaveableDataSerializable {
    int equippedID = 0;
    std::vector<SingleWeapon> allWeapons;
    bool perstigeMode = false;

    // One line of JSON, fields by name in declaration order, no whitespace.
    std::string ToJson() const;

    // What a file held: the whole of it, or the part that could be recovered.
    struct Parsed;
    static Parsed FromJson(const std::string& text);
};

struct SaveableDataSerializable::Parsed {
    SaveableDataSerializable data;
    // False when the text was not valid JSON of this form and `data` is what could be salvaged
    // from it (every sword entry that was written out in full).
    bool intact = true;
    bool hasEquippedID = false;
};

}  // namespace bw
