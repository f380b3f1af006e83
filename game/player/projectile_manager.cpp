/*
 * Chooses how enemies shoot in the current level and hands that choice out through the static
 * setting(). On awake the manager registers itself, then looks up its record, checks the ranges
 * and keeps the one that fits the displayed level. The check covers the whole record, so one bad
 * range rejects the good ones with it.
 */
#include "game/player/projectile_manager.h"

#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "game/core/saved_keys.h"
#include "game/player/level_range.h"

namespace bw {

namespace {

// A wait multiplier of 0 or less would make a shooter fire every frame.
bool sound(const ProjectileSettings& settings, const std::string& name) {
    if (settings.ranges.empty()) {
        Log::warning("Projectile settings \"" + name +
                     "\" have no ranges; enemies use the default setting (no shots)");
        return false;
    }
    for (size_t i = 0; i < settings.ranges.size(); ++i) {
        const ProjectileRange& r = settings.ranges[i];
        // Written as a positive test, so a factor that is NaN fails it as well and is reported.
        if (r.standardWaitFactor > 0 && r.ghostWaitFactor > 0 && r.projectileSpeedFactor > 0 &&
            r.standardSpeedFactor > 0)
            continue;
        Log::warning("Projectile settings \"" + name + "\" range " + std::to_string(i) +
                     ": multipliers must be above 0; enemies use the default setting (no shots)");
        return false;
    }
    return true;
}

}  // namespace

void ProjectileManager::awake() {
    instance = this;
    selectLevelSetting();
}

void ProjectileManager::selectLevelSetting() {
    // Set first, so that the early return below, or a level outside the ranges, leaves no shots
    // instead of the setting of an earlier call.
    useSetting(ProjectileRange{});
    auto settings = engine().content().record<ProjectileSettings>(recordName);
    if (!settings || !sound(*settings, recordName)) return;
    if (const ProjectileRange* chosen = rangeForLevel(settings->ranges, read(keys::levelDisplay)))
        useSetting(*chosen);
}

void ProjectileManager::useSetting(const ProjectileRange& range) {
    levelSetting_ = range;
}

// The reference points into the manager, so one that is held shows later useSetting calls.
const ProjectileRange& ProjectileManager::setting() {
    static const ProjectileRange kNoManager;
    return instance ? instance->levelSetting_ : kNoManager;
}

BW_REFLECT(ProjectileRange) {
    BW_FIELD(fromLevel);
    BW_FIELD(untilLevel);
    BW_FIELD(numShotsOfStandard);
    BW_FIELD(numShotsOfGhost);
    BW_FIELD(standardSpeedFactor);
    BW_FIELD(projectileSpeedFactor);
    BW_FIELD(standardWaitFactor);
    BW_FIELD(ghostWaitFactor);
    BW_FIELD(immediateStandard);
    BW_FIELD(immediateGhost);
    BW_FIELD(shootOnWarp);
}

BW_REFLECT(ProjectileSettings) {
    BW_FIELD(ranges);
}

BW_REFLECT(ProjectileManager) {
    BW_FIELD(recordName);
}

BW_REFLECT(ProjectileSetUpManager) {}

}  // namespace bw
