#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/progression/single_weapon.h"

namespace bw {

class Engine;

// Gives the engine its run's catalogue holder (read on first use); ArmoryData::Get() does it too.
void installArmoryData(Engine& engine);

// The authored order of the catalogue (record "armoryData"): the names of the sword records.
struct ArmoryCatalogue {
    std::vector<std::string> allWeaponScriptObjsInOrder;
};

// The sword catalogue and its saved state in "armoryData.json". One per run: loaded (or reset on
// a first run) when first asked for, and kept across scene loads.
class ArmoryData {
public:
    static constexpr const char* kFileName = "armoryData.json";

    // The current engine's catalogue, read from its content on first use.
    static ArmoryData& Get();

    // A catalogue of these records, every sword locked at level 1; nothing is read or written.
    ArmoryData(Engine& engine, std::vector<std::shared_ptr<const WeaponSetup>> records);

    int equippedID = 0;
    // In catalogue order, entry i linked to allWeaponScriptObjsInOrder[i].
    std::vector<SingleWeapon> allWeapons;
    std::vector<std::shared_ptr<const WeaponSetup>> allWeaponScriptObjsInOrder;
    bool perstigeMode = false;
    std::string filePath;

    // The load-or-reset step: loads the file when one was made before, else starts a new
    // catalogue with the first sword owned and equipped.
    void LoadOrReset();
    void SaveData();
    // A file that does not fit the catalogue is kept aside and the catalogue repaired.
    void LoadData();
    void ClearSavedData();

    int OwnedCount() const;
    bool AllOwned() const;
    // The entry of the sword with this id (the last one when several match), or null.
    SingleWeapon* FindByID(int weaponID);

private:
    void LinkRecords();
    void RepairFrom(const std::string& why);

    Engine& engine_;
};

}  // namespace bw
