/*
 * Turns the sword catalogue's saved state into one line of JSON and back. Writing uses an ordered
 * JSON object, so keys come out in the order they are assigned. Reading tries a real parse first
 * and takes the fields one by one; text that does not parse to an object goes to a regex pass
 * instead. That pass relies on the key order and spacing ToJson produces, so the two must change
 * together, and its result is always marked as not intact.
 */
#include "game/progression/saveable_data_serializable.h"

#include <nlohmann/json.hpp>

// GCC 12 at -O2 with the sanitizers sees a maybe-uninitialised std::function inside
// <regex>'s automaton; the library code is sound.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>

namespace bw {

namespace {

using OrderedJson = nlohmann::ordered_json;

// The serializer's form of a record reference: the record's identity in this run, never read.
OrderedJson recordReference(const SingleWeapon& weapon) {
    OrderedJson reference;
    // A sword with no linked record writes -1 here.
    reference["instanceID"] = weapon.id();
    return reference;
}

// On a missing key or a wrong type this returns false and leaves `out` as it was, so the field
// keeps its default. For whole-number fields 2.0 and "2" are both refused.
template <class T>
bool readField(const nlohmann::json& object, const char* key, T& out) {
    const auto it = object.find(key);
    if (it == object.end()) return false;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else {
        if (!it->is_number_integer()) return false;
    }
    out = it->get<T>();
    return true;
}

// An entry that is not an object still yields a default sword, so the entries after it keep their
// list positions, by which the records are relinked.
SingleWeapon weaponFrom(const nlohmann::json& entry, bool& intact) {
    SingleWeapon weapon;
    if (!entry.is_object()) {
        intact = false;
        return weapon;
    }
    // readField stands left of the && so that it runs even when `intact` is already false; the
    // other way round, one bad field would stop the rest from being read.
    intact = readField(entry, "currentLevel", weapon.currentLevel) && intact;
    intact = readField(entry, "available", weapon.available) && intact;
    intact = readField(entry, "unlockedOrder", weapon.unlockedOrder) && intact;
    intact = readField(entry, "backLog", weapon.backLog) && intact;
    return weapon;
}

// A damaged text (cut short, edited by hand): every sword entry written out in full still counts.
SaveableDataSerializable::Parsed salvage(const std::string& text) {
    SaveableDataSerializable::Parsed out;
    out.intact = false;
    std::smatch match;
    if (std::regex_search(text, match, std::regex(R"re("equippedID":(-?\d+))re"))) {
        out.data.equippedID = std::stoi(match[1]);
        out.hasEquippedID = true;
    }
    if (std::regex_search(text, match, std::regex(R"re("perstigeMode":(true|false))re")))
        out.data.perstigeMode = match[1] == "true";
    // Matches one complete entry, with the record reference as a flat object or null. Text that
    // ends at `"backLog":tr` loses that sword but keeps those before it.
    static const std::regex entry(
        R"re(\{"weaponSetup":(?:\{[^{}]*\}|null),"currentLevel":(-?\d+),"available":(true|false),)re"
        R"re("unlockedOrder":(-?\d+),"backLog":(true|false)\})re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry);
         it != std::sregex_iterator(); ++it) {
        SingleWeapon weapon;
        weapon.currentLevel = std::stoi((*it)[1]);
        weapon.available = (*it)[2] == "true";
        weapon.unlockedOrder = std::stoi((*it)[3]);
        weapon.backLog = (*it)[4] == "true";
        out.data.allWeapons.push_back(weapon);
    }
    return out;
}

}  // namespace

std::string SaveableDataSerializable::ToJson() const {
    OrderedJson root;
    root["equippedID"] = equippedID;
    OrderedJson list = OrderedJson::array();
    for (const SingleWeapon& weapon : allWeapons) {
        OrderedJson entry;
        entry["weaponSetup"] = recordReference(weapon);
        entry["currentLevel"] = weapon.currentLevel;
        entry["available"] = weapon.available;
        entry["unlockedOrder"] = weapon.unlockedOrder;
        entry["backLog"] = weapon.backLog;
        list.push_back(std::move(entry));
    }
    root["allWeapons"] = std::move(list);
    root["perstigeMode"] = perstigeMode;
    return root.dump();
}

SaveableDataSerializable::Parsed SaveableDataSerializable::FromJson(const std::string& text) {
    // With exceptions switched off, a syntax error comes back as a discarded value instead of
    // being thrown.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return salvage(text);
    Parsed out;
    out.hasEquippedID = readField(root, "equippedID", out.data.equippedID);
    out.intact = out.hasEquippedID && readField(root, "perstigeMode", out.data.perstigeMode);
    const auto list = root.find("allWeapons");
    // Without a usable list the equipped ID read above is still returned.
    if (list == root.end() || !list->is_array()) {
        out.intact = false;
        return out;
    }
    for (const nlohmann::json& entry : *list)
        out.data.allWeapons.push_back(weaponFrom(entry, out.intact));
    return out;
}

}  // namespace bw
