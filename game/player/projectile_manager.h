#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

// How enemies shoot in a range of level numbers.
struct OneRange {
    int startIndex = 0;
    int endIndex = 0;
    // 0: enemies throw no rocks.
    int numShotsOfStandard = 0;
    int numShotsOfGhost = 0;
    float standardSpeedMult = 1;
    // Multiplies the speed of ghosts' and enemies' projectiles and the projectile damage.
    float ghostSpeedMult = 1;
    // The wait between an enemy's rocks is 1.7 s times this, in real time.
    float timeMultForStandard = 1;
    // The wait between a ghost's shots is 3.5 s times this, in real time.
    float timeMultForGhost = 1;
    bool immediateStandard = false;
    bool immediateGhost = false;
    // Enemies keep shooting while the ninja is not walking.
    bool shootOnWarp = false;
};

// The projectile settings of every level range (a record).
struct ProjectileSettings {
    std::vector<OneRange> singleRanges;
};

// Picks the level's projectile setting; enemies and projectiles read `mySetting`.
class ProjectileManager : public Component {
public:
    static inline Ref<ProjectileManager> Instance;

    // The record's name.
    std::string projectileSettings = "projectileSettings";
    OneRange mySetting;

    void SelectMySetting();
    // The chosen setting, or a default one in scenes without a manager.
    static const OneRange& Setting();

protected:
    void awake() override;
};

// Carries no behaviour.
class ProjectileSetUpManager : public Component {};

}  // namespace bw
