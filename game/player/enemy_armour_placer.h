#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class EnemyArmour;

struct EnemyArmourRange {
    int fromLevel = 0;   // level number, first of the range
    int untilLevel = 0;  // level number after the last of the range [> fromLevel]
    // How many enemies get armour.
    int armouredEnemies = 0;  // enemies [>= 0]
};

// How many enemies wear armour, by level number (a record).
struct EnemyArmourSettings {
    std::vector<EnemyArmourRange> ranges;
    // Scenes whose armour is placed by hand.
    std::vector<std::string> handPlacedScenes;
};

// Puts armour on a reproducible random choice of the level's enemies.
class EnemyArmourPlacer : public Component {
public:
    // The record's name.
    std::string recordName = "armourSetUp";
    std::vector<Ref<EnemyArmour>> allEnemyArmour;

    // Called once by the route when it is created.
    void setUpForScene();
    // The range for the shown level number; null (logged) without a usable record.
    const EnemyArmourRange* getRange() const;
    void setUpAllArmour(const EnemyArmourRange& myRange);

private:
    std::shared_ptr<const EnemyArmourSettings> record() const;
};

}  // namespace bw
