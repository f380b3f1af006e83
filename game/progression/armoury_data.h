#pragma once

#include <memory>
#include <string>
#include <vector>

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
// a first run) when first asked for, and kept across scene loads.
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
    void levelUp(SavedSword& sword);
    // Passed over once in the new-sword choice, so later choices offer other swords first.
    void setAside(SavedSword& sword);
    // Does nothing when prestige mode is already on.
    void enterPrestige();

    // The load-or-reset step: loads the file when one was made before, else starts a new
    // catalogue with the first sword owned and equipped.
    void loadOrReset();
    void save();
    // A file that does not fit the catalogue is kept aside and the catalogue repaired.
    void load();
    void clearSave();

    int ownedCount() const;
    bool allOwned() const;
    // The entry of the sword with this id (the last one when several match), or null.
    SavedSword* findById(int swordId);

private:
    void linkRecords();
    void repairFrom(const std::string& why);

    int equippedId_ = 0;
    bool prestigeMode_ = false;
    Engine& engine_;
};

}  // namespace bw
