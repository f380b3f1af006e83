#include "game/progression/armoury_file.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace bw {

namespace {

using OrderedJson = nlohmann::ordered_json;

constexpr const char* kSwordIdKey = "weaponID";

// The serializer's form of a record reference: the record's identity in this run, and the
// sword's id, which is what a load matches entries by.
OrderedJson recordReference(const SavedSword& weapon) {
    OrderedJson reference;
    reference["instanceID"] = weapon.id();
    reference[kSwordIdKey] = weapon.id();
    return reference;
}

// Only the first problem is kept: the log line names one place.
void note(ArmouryFile::Parsed& out, const std::string& what) {
    out.intact = false;
    if (out.fault.empty()) out.fault = what;
}

// An integer held at the ends of int's range (`clamped` says whether it had to be), or nullopt
// for anything that is not an integer.
std::optional<int> intOf(const nlohmann::json& value, bool& clamped) {
    using Limits = std::numeric_limits<int>;
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        clamped = number > uint64_t(Limits::max());
        return clamped ? Limits::max() : int(number);
    }
    const auto number = value.get<int64_t>();
    const int64_t held = std::clamp<int64_t>(number, Limits::min(), Limits::max());
    clamped = held != number;
    return int(held);
}

// Reads `key` of `object` into `out`; a value that is missing or of another type leaves `out`
// as it was. Every problem is noted under `place` + key.
template <class T>
void readField(const nlohmann::json& object, const std::string& place, const char* key, T& out,
               ArmouryFile::Parsed& parsed) {
    const std::string where = place + key;
    const auto it = object.find(key);
    if (it == object.end()) {
        note(parsed, where + " is missing");
        return;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return note(parsed, where + " is not true or false");
        out = it->get<bool>();
    } else {
        bool clamped = false;
        const std::optional<int> value = intOf(*it, clamped);
        if (!value) return note(parsed, where + " is not a whole number");
        if (clamped) note(parsed, where + " is " + it->dump() + ", past an int's range");
        out = *value;
    }
}

// The id inside the entry's record reference; entries of older builds have none.
std::optional<int> swordIdOf(const nlohmann::json& entry, const std::string& place,
                             ArmouryFile::Parsed& parsed) {
    const auto reference = entry.find("weaponSetup");
    if (reference == entry.end() || !reference->is_object()) return std::nullopt;
    const auto id = reference->find(kSwordIdKey);
    if (id == reference->end()) return std::nullopt;
    bool clamped = false;
    const std::optional<int> value = intOf(*id, clamped);
    if (!value || clamped) {
        note(parsed,
             place + "weaponSetup." + kSwordIdKey + " is " + id->dump() + ", not a sword id");
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string ArmouryFile::toJson() const {
    OrderedJson root;
    root["equippedID"] = equippedId;
    OrderedJson list = OrderedJson::array();
    for (const SavedSword& weapon : swords) {
        OrderedJson entry;
        entry["weaponSetup"] = recordReference(weapon);
        entry["currentLevel"] = weapon.currentLevel;
        entry["available"] = weapon.owned;
        entry["unlockedOrder"] = weapon.unlockedOrder;
        entry["backLog"] = weapon.setAside;
        list.push_back(std::move(entry));
    }
    root["allWeapons"] = std::move(list);
    root["perstigeMode"] = prestigeMode;
    return root.dump();
}

ArmouryFile::Parsed ArmouryFile::fromJson(const std::string& text) {
    // The library's parser keeps its own stack on the heap, so no depth of nesting overflows ours.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return salvage(text);
    Parsed out;
    const auto equipped = root.find("equippedID");
    out.hasEquippedId = equipped != root.end() && equipped->is_number_integer();
    readField(root, "", "equippedID", out.data.equippedId, out);
    readField(root, "", "perstigeMode", out.data.prestigeMode, out);
    const auto list = root.find("allWeapons");
    if (list == root.end() || !list->is_array()) {
        note(out, "allWeapons is missing or not a list");
        return out;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string place = "allWeapons[" + std::to_string(i) + "].";
        SavedSword weapon;
        if (!entry.is_object()) {
            note(out, place.substr(0, place.size() - 1) + " is not an object");
        } else {
            readField(entry, place, "currentLevel", weapon.currentLevel, out);
            readField(entry, place, "available", weapon.owned, out);
            readField(entry, place, "unlockedOrder", weapon.unlockedOrder, out);
            readField(entry, place, "backLog", weapon.setAside, out);
        }
        out.data.swords.push_back(weapon);
        out.swordIds.push_back(entry.is_object() ? swordIdOf(entry, place, out) : std::nullopt);
    }
    return out;
}

}  // namespace bw
