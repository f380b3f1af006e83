#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class EnemyArmor;

struct SingleRange {
    int startIndex = 0;
    int endIndex = 0;
    // How many enemies get armour.
    int targetEns = 0;
};

// How many enemies wear armour, by level number (a record).
struct ArmourSetUp {
    std::vector<SingleRange> singleRanges;
    // Scenes whose armour is placed by hand.
    std::vector<std::string> scenesNamesToCustom;
};

// Puts armour on a reproducible random choice of the level's enemies.
class ArmourSetUpManager : public Component {
public:
    // The record's name.
    std::string armourData = "armourSetUp";
    std::vector<Ref<EnemyArmor>> allEnArmour;

    // Called once by the route when it is created.
    void OfficialSetUp();
    // The range for the shown level number; null (logged) without a usable record.
    const SingleRange* GetRange() const;
    void SetUpAllArmour(const SingleRange& myRange);

private:
    std::shared_ptr<const ArmourSetUp> record() const;
};

}  // namespace bw
