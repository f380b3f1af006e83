#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

// How enemies shoot in a range of level numbers.
struct ProjectileRange {
    int fromLevel = 0;
    int untilLevel = 0;
    // 0: enemies throw no rocks.
    int numShotsOfStandard = 0;
    int numShotsOfGhost = 0;
    float standardSpeedFactor = 1;
    // Multiplies the speed of ghosts' and enemies' projectiles and the projectile damage.
    float projectileSpeedFactor = 1;
    // The wait between an enemy's rocks is 1.7 s times this, in real time.
    float standardWaitFactor = 1;
    // The wait between a ghost's shots is 3.5 s times this, in real time.
    float ghostWaitFactor = 1;
    bool immediateStandard = false;
    bool immediateGhost = false;
    // Enemies keep shooting while the ninja is not walking.
    bool shootOnWarp = false;
};

// The projectile settings of every level range (a record).
struct ProjectileSettings {
    std::vector<ProjectileRange> ranges;
};

// Picks the level's projectile setting; enemies and projectiles read `levelSetting`.
class ProjectileManager : public Component {
public:
    static inline Ref<ProjectileManager> instance;

    // The record's name.
    std::string recordName = "projectileSettings";
    ProjectileRange levelSetting;

    void selectLevelSetting();
    // The chosen setting, or a default one in scenes without a manager.
    static const ProjectileRange& setting();

protected:
    void awake() override;
};

// Carries no behaviour.
class ProjectileSetUpManager : public Component {};

}  // namespace bw
