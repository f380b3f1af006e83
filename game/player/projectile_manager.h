#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

// How enemies shoot in a range of level numbers.
struct ProjectileRange {
    int fromLevel = 0;   // level number, first of the range
    int untilLevel = 0;  // level number after the last of the range [> fromLevel]
    // 0: enemies throw no rocks; any other count: they do.
    int numShotsOfStandard = 0;  // count [>= 0]
    // 0: ghosts do not shoot; any other count: they do.
    int numShotsOfGhost = 0;  // count [>= 0]
    // Checked with the others, but nothing reads it.
    float standardSpeedFactor = 1;  // factor [> 0]
    // Multiplies the speed of ghosts' and enemies' projectiles and the projectile damage.
    float projectileSpeedFactor = 1;  // factor [> 0]
    // The wait between an enemy's rocks is 1.7 s times this, in real time.
    float standardWaitFactor = 1;  // factor [> 0]
    // The wait between a ghost's shots is 3.5 s times this, in real time.
    float ghostWaitFactor = 1;  // factor [> 0]
    bool immediateStandard = false;
    bool immediateGhost = false;
    // Enemies keep shooting while the ninja is not walking.
    bool shootOnWarp = false;
};

// The projectile settings of every level range (a record).
struct ProjectileSettings {
    std::vector<ProjectileRange> ranges;
};

// Picks the level's projectile setting; enemies and projectiles read it through setting().
class ProjectileManager : public Component {
public:
    static inline Ref<ProjectileManager> instance;

    // The record's name.
    std::string recordName = "projectileSettings";

    // The record's range for the shown level number; the default setting (no shots) when the
    // record is missing or unsound.
    void selectLevelSetting();
    // Enemies shoot as `range` says from now on.
    void useSetting(const ProjectileRange& range);
    const ProjectileRange& levelSetting() const { return levelSetting_; }
    // The chosen setting, or a default one in scenes without a manager.
    static const ProjectileRange& setting();

protected:
    void awake() override;

private:
    ProjectileRange levelSetting_;
};

// Carries no behaviour.
class ProjectileSetUpManager : public Component {};

}  // namespace bw
