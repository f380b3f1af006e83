#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/progression/armoury_file.h"
#include "game/progression/saved_sword.h"

namespace bw {

class Engine;

// Gives the engine its run's catalogue holder (read on first use); ArmouryData::current() does it
// too.
void installArmouryData(Engine& engine);

// The authored order of the catalogue (records/swords/armoryData.json): the sword records by name.
struct ArmouryCatalogue {
    std::vector<std::string> swordRecords;
};

// The sword catalogue and its saved state in "armoryData.json". One per run: loaded (or reset on
// a first run) when first asked for, and kept across scene loads. No file is ever deleted or
// overwritten while it holds something this run could not take in: it is kept aside as
// "armoryData.json.corrupt-<n>" once its replacement is safely on disk.
class ArmouryData {
public:
    static constexpr const char* kFileName = "armoryData.json";

    // The current engine's catalogue, read from its content on first use.
    static ArmouryData& current();

    // A catalogue of these records, every sword locked at level 1; nothing is read or written.
    ArmouryData(Engine& engine, std::vector<std::shared_ptr<const SwordRecord>> records);

    // In catalogue order, entry i linked to swordRecords[i].
    std::vector<SavedSword> swords;
    std::vector<std::shared_ptr<const SwordRecord>> swordRecords;
    std::string filePath;

    // The id of the sword in hand; it may name no sword of the catalogue (a file from elsewhere).
    int equippedId() const { return equippedId_; }
    // Every sword owned: the sword levels on without limit and no new-sword choice comes.
    bool prestigeMode() const { return prestigeMode_; }

    // The player's progress; each call saves the file at once.
    void equip(const SavedSword& sword);
    // Owned from now on, at level 1, the next in the unlock order.
    void unlock(SavedSword& sword);
    // Stops at SavedSword::kHighestLevel.
    void levelUp(SavedSword& sword);
    // Passed over once in the new-sword choice, so later choices offer other swords first.
    void setAside(SavedSword& sword);
    // Does nothing when prestige mode is already on.
    void enterPrestige();

    // The load-or-reset step. The file on disk alone decides: one that can be read is loaded
    // (and repaired when damaged), whatever the preference store says, since that store can be
    // fresh or held in memory (damaged, locked, shared with another copy of the game) while the
    // armoury is intact. Without a readable file the catalogue starts with the first sword
    // owned and equipped.
    void loadOrReset();
    // When a file waits to be kept aside, the new copy is written first and the old one moved
    // aside only once that worked; a failed write (a full disk) leaves the old file in place, to
    // be read again, and the next save tries once more.
    void save();
    // Every sword locked at level 1, in memory; a file on disk is kept aside by the next save.
    void clearSave();

    int ownedCount() const;
    bool allOwned() const;
    // The entry of the sword with this id (the last one when several match), or null.
    SavedSword* findById(int swordId);

private:
    // The file on disk that the next save keeps aside rather than replaces, and why.
    struct Replacement {
        std::string why;
        std::string outcome;
    };

    void loadFrom(const ArmouryFile::Parsed& parsed);
    void placeSwords(const ArmouryFile::Parsed& parsed, std::string& trouble);
    void holdToRanges(std::string& trouble);
    void startAfresh(const std::string& trouble);
    void ownFirstSword();
    void replaceKeepingOld(const std::string& text);
    void linkRecords();
    std::optional<size_t> slotOf(int swordId) const;

    int equippedId_ = 0;
    bool prestigeMode_ = false;
    std::optional<Replacement> replacing_;
    Engine& engine_;
};

}  // namespace bw
