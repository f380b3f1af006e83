#include "game/progression/armoury_data.h"

#include <algorithm>
#include <optional>

#include "engine/platform/base/data_folder.h"
#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "game/core/saved_keys.h"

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
    // Read again when next asked for, from a folder that no longer holds it.
    void savedDataErased() override { data_.reset(); }

private:
    Engine& engine_;
    std::optional<ArmouryData> data_;
};

namespace {

// Only the first problem is kept: the log line names one place.
void note(std::string& trouble, const std::string& what) {
    if (trouble.empty()) trouble = what;
}

std::optional<size_t> positionIn(size_t index, size_t count) {
    return index < count ? std::optional<size_t>(index) : std::nullopt;
}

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
    filePath = engine_.data().path(kFileName).string();
    // Kept as older builds wrote it: with it set they load the file rather than clear it.
    write(keys::initialArmouryDataReset, 1);
    const SaveRead found = engine_.data().read(kFileName);
    switch (found.status) {
        case SaveRead::Status::Missing:
        case SaveRead::Status::KeptAside:  // said by the data folder
            startAfresh("");
            return;
        case SaveRead::Status::Unreadable:
            startAfresh("could not be read (" + found.failure + ")");
            return;
        case SaveRead::Status::Read:
            break;
    }
    const ArmouryFile::Parsed parsed = ArmouryFile::fromJson(found.text);
    if (parsed.empty()) {
        startAfresh("no swords in it (" + parsed.fault + ")");
        return;
    }
    Log::debug("69 file exists load it1");
    loadFrom(parsed);
}

void ArmouryData::loadFrom(const ArmouryFile::Parsed& parsed) {
    if (parsed.hasEquippedId) equippedId_ = parsed.data.equippedId;
    prestigeMode_ = parsed.data.prestigeMode;
    std::string trouble = parsed.fault;
    placeSwords(parsed, trouble);
    holdToRanges(trouble);
    if (trouble.empty()) return;
    // Keeps the game playable with what could be read; the file goes aside with the rest.
    ownFirstSword();
    prestigeMode_ = prestigeMode_ && allOwned();
    replacing_ = Replacement{trouble, "swords restored from it"};
    save();
}

// Each saved state goes to the sword its entry names, so swords added to or taken from the
// catalogue move no other sword's state. Entries that name none (older builds) go by position.
void ArmouryData::placeSwords(const ArmouryFile::Parsed& parsed, std::string& trouble) {
    for (SavedSword& weapon : swords) lockWeapon(weapon);
    const std::vector<SavedSword>& saved = parsed.data.swords;
    std::vector<bool> placed(swords.size(), false);
    bool byPosition = false;
    for (size_t i = 0; i < saved.size(); ++i) {
        const std::optional<int> id = parsed.swordIds[i];
        byPosition = byPosition || !id;
        const std::optional<size_t> slot = id ? slotOf(*id) : positionIn(i, swords.size());
        const std::string entry = "allWeapons[" + std::to_string(i) + "]";
        if (!slot) {
            note(trouble, id ? entry + " names sword " + std::to_string(*id) +
                                   ", which the catalogue does not have"
                             : entry + " lies past the catalogue's " +
                                   std::to_string(swords.size()) + " swords");
            continue;
        }
        if (placed[*slot]) {
            note(trouble, entry + " is a second entry for one sword");
            continue;
        }
        placed[*slot] = true;
        SavedSword state = saved[i];
        state.record = swords[*slot].record;
        swords[*slot] = std::move(state);
    }
    if (byPosition && saved.size() != swords.size())
        note(trouble, "lists " + std::to_string(saved.size()) + " swords for a catalogue of " +
                          std::to_string(swords.size()));
}

// Numbers beyond what the game reaches in play are held to it, so no sum with them overflows.
void ArmouryData::holdToRanges(std::string& trouble) {
    for (SavedSword& weapon : swords) {
        // A sword not owned has no level or place in the unlock order, whatever the file says.
        if (!weapon.owned) {
            weapon.currentLevel = 1;
            weapon.unlockedOrder = SavedSword::kNotOwnedOrder;
            continue;
        }
        const int level = std::clamp(weapon.currentLevel, 1, SavedSword::kHighestLevel);
        const int order = std::clamp(weapon.unlockedOrder, 0, SavedSword::kNotOwnedOrder);
        if (level != weapon.currentLevel || order != weapon.unlockedOrder)
            note(trouble, "sword " + std::to_string(weapon.id()) + " has level " +
                              std::to_string(weapon.currentLevel) + " and unlock order " +
                              std::to_string(weapon.unlockedOrder) + ", held to 1 to " +
                              std::to_string(SavedSword::kHighestLevel) + " and 0 to " +
                              std::to_string(SavedSword::kNotOwnedOrder));
        weapon.currentLevel = level;
        weapon.unlockedOrder = order;
    }
}

// A first run, or a file that held nothing to go on; anything in the way is kept aside.
void ArmouryData::startAfresh(const std::string& trouble) {
    if (!trouble.empty()) replacing_ = Replacement{trouble, "the swords start again"};
    clearSave();
    ownFirstSword();
    if (!swords.empty()) equippedId_ = swords.front().id();
    save();
}

void ArmouryData::ownFirstSword() {
    if (swords.empty() || swords.front().owned) return;
    swords.front().owned = true;
    swords.front().unlockedOrder = 0;
}

void ArmouryData::save() {
    const std::string text = ArmouryFile{equippedId_, swords, prestigeMode_}.toJson();
    if (replacing_) {
        replaceKeepingOld(text);
        return;
    }
    // A failed write is logged by the data folder; the last good file stays, and the data in
    // memory is written again at the next save.
    (void)engine_.data().writeTextAtomic(kFileName, text);
}

// A new copy is written beside the file first, so that the old one is moved aside only once its
// replacement is safely on disk.
void ArmouryData::replaceKeepingOld(const std::string& text) {
    const KeptReplace result = engine_.data().replaceKeepingOld(kFileName, text);
    const std::string lead = std::string(kFileName) + ": " + replacing_->why;
    const std::string forThisRun = ", " + replacing_->outcome + " for this run";
    switch (result.failedAt) {
        case KeptReplace::Failure::Writing:
            Log::warning(lead + "; left as it is until a new copy can be saved" + forThisRun);
            return;
        case KeptReplace::Failure::MovingAside:
            Log::warning(lead + "; left as it is, as it could not be moved aside" + forThisRun);
            return;
        case KeptReplace::Failure::RenamingIn:
            // The next save tries again; until then the old file is where it was, or the new
            // copy waits to be taken in by the next run.
            Log::error(lead + "; the new copy could not take its place (" + result.failure + ")" +
                       forThisRun);
            return;
        case KeptReplace::Failure::None:
            break;
    }
    const std::string done = result.keptAs.empty()
                                 ? std::string("; gone before it could be kept aside")
                                 : "; kept aside as " + result.keptAs.filename().string();
    Log::warning(lead + done + ", " + replacing_->outcome);
    replacing_.reset();
}

void ArmouryData::clearSave() {
    prestigeMode_ = false;
    Log::debug("69 CLEAR SAVED DATA");
    for (SavedSword& weapon : swords) lockWeapon(weapon);
    if (!engine_.data().exists(kFileName)) {
        Log::debug("69 Saved data file does not exist.");
        return;
    }
    if (!replacing_) replacing_ = Replacement{"cleared", "the swords start again"};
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
    if (sword.currentLevel < SavedSword::kHighestLevel) ++sword.currentLevel;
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

std::optional<size_t> ArmouryData::slotOf(int swordId) const {
    for (size_t i = 0; i < swordRecords.size(); ++i)
        if (swordRecords[i] && swordRecords[i]->swordId == swordId) return i;
    return std::nullopt;
}

BW_REFLECT(ArmouryCatalogue) {
    BW_FIELD(swordRecords);
}

}  // namespace bw
