/*
 * Builds the sword catalogue from the content records and keeps its progress in a JSON file.
 * ArmoryData::Get installs the holding system when needed, and the first request creates the
 * catalogue and runs LoadOrReset, which either loads the file or starts afresh and saves. Saved
 * entries are matched to records by position alone, so LinkRecords must run again whenever the
 * entries are replaced.
 */
#include "game/progression/armory_data.h"

#include <algorithm>
#include <optional>

#include "engine/platform/base/data_folder.h"
#include "engine/platform/base/log.h"
#include "engine/platform/base/move_aside.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "game/core/saved_keys.h"
#include "game/progression/saveable_data_serializable.h"

namespace bw {

namespace {

constexpr const char* kCatalogueRecord = "armoryData";

// A name without a record is skipped and later swords move up: with A, B, C listed and B missing,
// C gets index 1. A missing catalogue gives an empty list.
std::vector<std::shared_ptr<const WeaponSetup>> recordsOf(const Content& content) {
    std::vector<std::shared_ptr<const WeaponSetup>> records;
    const auto catalogue = content.record<ArmoryCatalogue>(kCatalogueRecord);
    if (!catalogue) return records;
    for (const std::string& name : catalogue->allWeaponScriptObjsInOrder)
        if (auto record = content.record<WeaponSetup>(name)) records.push_back(record);
    return records;
}

}  // namespace

// Keeps the run's catalogue with the engine, so it outlives scene loads and ends with the run. It
// is read when first asked for, so a run's preferences are in place by then.
class ArmoryDataSystem : public EngineSystem {
public:
    explicit ArmoryDataSystem(Engine& engine) : engine_(engine) {}

    ArmoryData& data() {
        if (!data_) {
            data_.emplace(engine_, recordsOf(engine_.content()));
            data_->LoadOrReset();
        }
        return *data_;
    }

private:
    Engine& engine_;
    std::optional<ArmoryData> data_;
};

namespace {

// Leaves weaponSetup alone, so locking an entry does not break its link to its record.
void lockWeapon(SingleWeapon& weapon) {
    weapon.currentLevel = 1;
    weapon.available = false;
    weapon.unlockedOrder = SingleWeapon::kNotOwnedOrder;
    weapon.backLog = false;
}

}  // namespace

// Does nothing when the system is already there, which lets Get call it every time.
void installArmoryData(Engine& engine) {
    if (!engine.system<ArmoryDataSystem>()) engine.install<ArmoryDataSystem>(engine);
}

ArmoryData& ArmoryData::Get() {
    Engine& engine = bw::engine();
    installArmoryData(engine);
    return engine.system<ArmoryDataSystem>()->data();
}

// The entry count is read before the records are moved from; this relies on allWeapons being
// declared ahead of allWeaponScriptObjsInOrder, since members initialise in declaration order.
ArmoryData::ArmoryData(Engine& engine, std::vector<std::shared_ptr<const WeaponSetup>> records)
    : allWeapons(records.size()), allWeaponScriptObjsInOrder(std::move(records)), engine_(engine) {
    for (SingleWeapon& weapon : allWeapons) lockWeapon(weapon);
    LinkRecords();
}

void ArmoryData::LoadOrReset() {
    DataFolder& folder = engine_.data();
    filePath = folder.path(kFileName).string();
    // Both the preference and the file are needed to load. If the preference is unset, an existing
    // file is cleared and replaced by a new catalogue.
    if (read(keys::initialArmoryDataReset) != 0 && folder.exists(kFileName)) {
        Log::info("69 file exists load it1");
        LoadData();
        return;
    }
    write(keys::initialArmoryDataReset, 1);
    ClearSavedData();
    LinkRecords();
    if (!allWeapons.empty()) {
        allWeapons.front().available = true;
        allWeapons.front().unlockedOrder = 0;
        equippedID = allWeapons.front().id();
    }
    SaveData();
}

void ArmoryData::SaveData() {
    const SaveableDataSerializable file{equippedID, allWeapons, perstigeMode};
    // A failed write is logged by the data folder; the last good file stays, and the data in
    // memory is written again at the next save.
    (void)engine_.data().writeTextAtomic(kFileName, file.ToJson());
}

void ArmoryData::LoadData() {
    const std::optional<std::string> text = engine_.data().readText(kFileName);
    if (!text) return;
    const SaveableDataSerializable::Parsed parsed = SaveableDataSerializable::FromJson(*text);
    if (parsed.hasEquippedID) equippedID = parsed.data.equippedID;
    perstigeMode = parsed.data.perstigeMode;
    allWeapons = parsed.data.allWeapons;
    // Taken before the resize, as the mismatch check below needs the file's own count. With 5
    // saved swords and 7 records, entries 5 and 6 are added locked; with 9 saved, the last two are
    // dropped. Either way the repair follows.
    const size_t fileCount = allWeapons.size();
    allWeapons.resize(allWeaponScriptObjsInOrder.size());
    for (size_t i = fileCount; i < allWeapons.size(); ++i) lockWeapon(allWeapons[i]);
    // The parsed entries replaced the linked ones. The resize above keeps the index within the
    // record list.
    LinkRecords();
    if (!parsed.intact)
        RepairFrom("cannot be fully read");
    else if (fileCount != allWeaponScriptObjsInOrder.size())
        RepairFrom("lists " + std::to_string(fileCount) + " swords for a catalogue of " +
                   std::to_string(allWeaponScriptObjsInOrder.size()));
}

// The file stays on disk under another name, so nothing it holds is lost; the catalogue keeps
// every sword it could read and the game stays playable with the first sword.
void ArmoryData::RepairFrom(const std::string& why) {
    // Must come before SaveData, which writes to the same file name and would replace the old
    // contents.
    const std::optional<std::filesystem::path> keptAs = moveAside(filePath);
    if (!allWeapons.empty() && !allWeapons.front().available) {
        allWeapons.front().available = true;
        allWeapons.front().unlockedOrder = 0;
    }
    // Prestige survives a repair only if every sword is owned, so a sword added as locked turns it
    // off.
    perstigeMode = perstigeMode && AllOwned();
    Log::warning("69 " + std::string(kFileName) + " " + why + "; kept aside as " +
                 (keptAs ? keptAs->filename().string() : std::string("nothing")) +
                 ", catalogue repaired");
    SaveData();
}

void ArmoryData::ClearSavedData() {
    perstigeMode = false;
    Log::info("69 CLEAR SAVED DATA");
    for (SingleWeapon& weapon : allWeapons) lockWeapon(weapon);
    DataFolder& folder = engine_.data();
    if (!folder.exists(kFileName)) {
        Log::info("69 Saved data file does not exist.");
        return;
    }
    // With an error code passed in, a failed removal does not throw.
    std::error_code error;
    std::filesystem::remove(folder.path(kFileName), error);
    Log::info("69 Saved data file deleted at " + filePath);
}

int ArmoryData::OwnedCount() const {
    return int(std::count_if(allWeapons.begin(), allWeapons.end(),
                             [](const SingleWeapon& w) { return w.available; }));
}

// An empty catalogue counts as fully owned, since 0 equals 0.
bool ArmoryData::AllOwned() const {
    return OwnedCount() == int(allWeapons.size());
}

SingleWeapon* ArmoryData::FindByID(int weaponID) {
    SingleWeapon* found = nullptr;
    // There is no early exit, so the last match wins; entries without a record are skipped.
    for (SingleWeapon& weapon : allWeapons)
        if (weapon.weaponSetup && weapon.weaponSetup->weaponID == weaponID) found = &weapon;
    return found;
}

// Needs at least as many records as entries; the constructor and LoadData both size the entries to
// the record list first.
void ArmoryData::LinkRecords() {
    for (size_t i = 0; i < allWeapons.size(); ++i)
        allWeapons[i].weaponSetup = allWeaponScriptObjsInOrder[i];
}

BW_REFLECT(ArmoryCatalogue) {
    type.field("allWeaponScriptObjsInOrder", &ArmoryCatalogue::allWeaponScriptObjsInOrder);
}

}  // namespace bw
