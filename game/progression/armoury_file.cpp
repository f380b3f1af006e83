#include "game/progression/armoury_file.h"

#include <charconv>
#include <cstdint>
#include <limits>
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
OrderedJson recordReference(const SavedSword& weapon) {
    OrderedJson reference;
    reference["instanceID"] = weapon.id();
    return reference;
}

// A number past int's range counts as damage, like any other field that cannot be read.
template <class T>
bool readField(const nlohmann::json& object, const char* key, T& out) {
    const auto it = object.find(key);
    if (it == object.end()) return false;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
        out = it->get<bool>();
    } else {
        if (!it->is_number_integer()) return false;
        using Limits = std::numeric_limits<T>;
        if (it->is_number_unsigned()) {
            const auto value = it->get<uint64_t>();
            if (value > uint64_t(Limits::max())) return false;
            out = T(value);
        } else {
            const auto value = it->get<int64_t>();
            if (value < int64_t(Limits::min()) || value > int64_t(Limits::max())) return false;
            out = T(value);
        }
    }
    return true;
}

// Digits the salvage pattern matched, or nothing when they do not fit an int.
std::optional<int> parseInt(const std::ssub_match& digits) {
    const std::string text = digits.str();
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

SavedSword weaponFrom(const nlohmann::json& entry, bool& intact) {
    SavedSword weapon;
    if (!entry.is_object()) {
        intact = false;
        return weapon;
    }
    intact = readField(entry, "currentLevel", weapon.currentLevel) && intact;
    intact = readField(entry, "available", weapon.owned) && intact;
    intact = readField(entry, "unlockedOrder", weapon.unlockedOrder) && intact;
    intact = readField(entry, "backLog", weapon.setAside) && intact;
    return weapon;
}

// A damaged text (cut short, edited by hand): every sword entry written out in full still counts.
ArmouryFile::Parsed salvage(const std::string& text) {
    ArmouryFile::Parsed out;
    out.intact = false;
    std::smatch match;
    if (std::regex_search(text, match, std::regex(R"re("equippedID":(-?\d+))re"))) {
        const std::optional<int> id = parseInt(match[1]);
        if (id) out.data.equippedId = *id;
        out.hasEquippedId = id.has_value();
    }
    if (std::regex_search(text, match, std::regex(R"re("perstigeMode":(true|false))re")))
        out.data.prestigeMode = match[1] == "true";
    static const std::regex entry(
        R"re(\{"weaponSetup":(?:\{[^{}]*\}|null),"currentLevel":(-?\d+),"available":(true|false),)re"
        R"re("unlockedOrder":(-?\d+),"backLog":(true|false)\})re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry);
         it != std::sregex_iterator(); ++it) {
        // A number out of range keeps the default, as an unreadable field of a whole file does.
        SavedSword weapon;
        weapon.currentLevel = parseInt((*it)[1]).value_or(weapon.currentLevel);
        weapon.owned = (*it)[2] == "true";
        weapon.unlockedOrder = parseInt((*it)[3]).value_or(weapon.unlockedOrder);
        weapon.setAside = (*it)[4] == "true";
        out.data.swords.push_back(weapon);
    }
    return out;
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
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return salvage(text);
    Parsed out;
    out.hasEquippedId = readField(root, "equippedID", out.data.equippedId);
    out.intact = out.hasEquippedId && readField(root, "perstigeMode", out.data.prestigeMode);
    const auto list = root.find("allWeapons");
    if (list == root.end() || !list->is_array()) {
        out.intact = false;
        return out;
    }
    for (const nlohmann::json& entry : *list)
        out.data.swords.push_back(weaponFrom(entry, out.intact));
    return out;
}

}  // namespace bw
