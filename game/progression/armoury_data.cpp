#include "game/progression/armoury_data.h"

#include <algorithm>
#include <optional>

#include "engine/platform/base/data_folder.h"
#include "engine/platform/base/log.h"
#include "engine/platform/base/move_aside.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "game/core/saved_keys.h"
#include "game/progression/armoury_file.h"

namespace bw {

namespace {

constexpr const char* kCatalogueRecord = "armoryData";

std::vector<std::shared_ptr<const SwordRecord>> recordsOf(const Content& content) {
    std::vector<std::shared_ptr<const SwordRecord>> records;
    const auto catalogue = content.record<ArmouryCatalogue>(kCatalogueRecord);
    if (!catalogue) return records;
    for (const std::string& name : catalogue->swordRecords)
        if (auto record = content.record<SwordRecord>(name)) records.push_back(record);
    return records;
}

}  // namespace

// Keeps the run's catalogue with the engine, so it outlives scene loads and ends with the run. It
// is read when first asked for, so a run's preferences are in place by then.
class ArmouryDataSystem : public EngineSystem {
public:
    explicit ArmouryDataSystem(Engine& engine) : engine_(engine) {}

    ArmouryData& data() {
        if (!data_) {
            data_.emplace(engine_, recordsOf(engine_.content()));
            data_->loadOrReset();
        }
        return *data_;
    }

private:
    Engine& engine_;
    std::optional<ArmouryData> data_;
};

namespace {

void lockWeapon(SavedSword& weapon) {
    weapon.currentLevel = 1;
    weapon.owned = false;
    weapon.unlockedOrder = SavedSword::kNotOwnedOrder;
    weapon.setAside = false;
}

}  // namespace

void installArmouryData(Engine& engine) {
    if (!engine.system<ArmouryDataSystem>()) engine.install<ArmouryDataSystem>(engine);
}

ArmouryData& ArmouryData::current() {
    Engine& engine = bw::engine();
    installArmouryData(engine);
    return engine.system<ArmouryDataSystem>()->data();
}

ArmouryData::ArmouryData(Engine& engine, std::vector<std::shared_ptr<const SwordRecord>> records)
    : swords(records.size()), swordRecords(std::move(records)), engine_(engine) {
    for (SavedSword& weapon : swords) lockWeapon(weapon);
    linkRecords();
}

void ArmouryData::loadOrReset() {
    DataFolder& folder = engine_.data();
    filePath = folder.path(kFileName).string();
    if (read(keys::initialArmouryDataReset) != 0 && folder.exists(kFileName)) {
        Log::debug("69 file exists load it1");
        load();
        return;
    }
    write(keys::initialArmouryDataReset, 1);
    clearSave();
    linkRecords();
    if (!swords.empty()) {
        swords.front().owned = true;
        swords.front().unlockedOrder = 0;
        equippedId_ = swords.front().id();
    }
    save();
}

void ArmouryData::save() {
    const ArmouryFile file{equippedId_, swords, prestigeMode_};
    // A failed write is logged by the data folder; the last good file stays, and the data in
    // memory is written again at the next save.
    (void)engine_.data().writeTextAtomic(kFileName, file.toJson());
}

void ArmouryData::load() {
    const std::optional<std::string> text = engine_.data().readText(kFileName);
    if (!text) return;
    const ArmouryFile::Parsed parsed = ArmouryFile::fromJson(*text);
    if (parsed.hasEquippedId) equippedId_ = parsed.data.equippedId;
    prestigeMode_ = parsed.data.prestigeMode;
    swords = parsed.data.swords;
    const size_t fileCount = swords.size();
    swords.resize(swordRecords.size());
    for (size_t i = fileCount; i < swords.size(); ++i) lockWeapon(swords[i]);
    // A sword not owned has no place in the unlock order, whatever the file says.
    for (SavedSword& weapon : swords)
        if (!weapon.owned) weapon.unlockedOrder = SavedSword::kNotOwnedOrder;
    linkRecords();
    if (!parsed.intact)
        repairFrom("cannot be fully read");
    else if (fileCount != swordRecords.size())
        repairFrom("lists " + std::to_string(fileCount) + " swords for a catalogue of " +
                   std::to_string(swordRecords.size()));
}

// The file stays on disk under another name, so nothing it holds is lost; the catalogue keeps
// every sword it could read and the game stays playable with the first sword.
void ArmouryData::repairFrom(const std::string& why) {
    const std::optional<std::filesystem::path> keptAs = moveAside(filePath);
    if (!swords.empty() && !swords.front().owned) {
        swords.front().owned = true;
        swords.front().unlockedOrder = 0;
    }
    prestigeMode_ = prestigeMode_ && allOwned();
    Log::warning("69 " + std::string(kFileName) + " " + why + "; kept aside as " +
                 (keptAs ? keptAs->filename().string() : std::string("nothing")) +
                 ", catalogue repaired");
    save();
}

void ArmouryData::clearSave() {
    prestigeMode_ = false;
    Log::debug("69 CLEAR SAVED DATA");
    for (SavedSword& weapon : swords) lockWeapon(weapon);
    DataFolder& folder = engine_.data();
    if (!folder.exists(kFileName)) {
        Log::debug("69 Saved data file does not exist.");
        return;
    }
    std::error_code error;
    std::filesystem::remove(folder.path(kFileName), error);
    Log::debug("69 Saved data file deleted at " + filePath);
}

void ArmouryData::equip(const SavedSword& sword) {
    equippedId_ = sword.id();
    save();
}

void ArmouryData::unlock(SavedSword& sword) {
    sword.unlockedOrder = ownedCount() - (sword.owned ? 1 : 0);
    sword.owned = true;
    sword.currentLevel = 1;
    save();
}

void ArmouryData::levelUp(SavedSword& sword) {
    ++sword.currentLevel;
    save();
}

void ArmouryData::setAside(SavedSword& sword) {
    sword.setAside = true;
    save();
}

void ArmouryData::enterPrestige() {
    if (prestigeMode_) return;
    prestigeMode_ = true;
    save();
}

int ArmouryData::ownedCount() const {
    return int(
        std::count_if(swords.begin(), swords.end(), [](const SavedSword& w) { return w.owned; }));
}

bool ArmouryData::allOwned() const {
    return ownedCount() == int(swords.size());
}

SavedSword* ArmouryData::findById(int swordId) {
    SavedSword* found = nullptr;
    for (SavedSword& weapon : swords)
        if (weapon.record && weapon.record->swordId == swordId) found = &weapon;
    return found;
}

void ArmouryData::linkRecords() {
    for (size_t i = 0; i < swords.size(); ++i) swords[i].record = swordRecords[i];
}

BW_REFLECT(ArmouryCatalogue) {
    BW_FIELD(swordRecords);
}

}  // namespace bw
