/*
 * Picks the shooting setting for the saved level number and hands it out to the rest of the game.
 * On awake the manager publishes itself through Instance, reads the named record, checks it, and
 * copies the matching range into mySetting. Readers go through Setting(), which gives default
 * values when no manager exists.
 */
#include "game/player/projectile_manager.h"

#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "game/core/saved_keys.h"
#include "game/player/projectile_manager_range.h"

namespace bw {

namespace {

// A wait multiplier of 0 or less would make a shooter fire every frame.
bool sound(const ProjectileSettings& settings, const std::string& name) {
    if (settings.singleRanges.empty()) {
        Log::error("Projectile settings \"" + name + "\" have no ranges");
        return false;
    }
    // One bad range rejects the whole record, even if the current level would not pick that range.
    for (size_t i = 0; i < settings.singleRanges.size(); ++i) {
        const OneRange& r = settings.singleRanges[i];
        if (r.timeMultForStandard > 0 && r.timeMultForGhost > 0 && r.ghostSpeedMult > 0 &&
            r.standardSpeedMult > 0)
            continue;
        Log::error("Projectile settings \"" + name + "\" range " + std::to_string(i) +
                   ": multipliers must be above 0");
        return false;
    }
    return true;
}

}  // namespace

void ProjectileManager::awake() {
    Instance = this;
    SelectMySetting();
}

void ProjectileManager::SelectMySetting() {
    // Reset first, so a missing or rejected record leaves the defaults (no shots, multipliers of
    // 1) and not an earlier choice.
    mySetting = OneRange{};
    auto settings = engine().content().record<ProjectileSettings>(projectileSettings);
    if (!settings || !sound(*settings, projectileSettings)) return;
    // With ranges 0 to 10 and 10 to 20, level 10 gets the second, and level 25, which fits
    // neither, gets it too.
    if (const OneRange* chosen = ChooseRange(settings->singleRanges, read(keys::levelDisplay)))
        mySetting = *chosen;
}

const OneRange& ProjectileManager::Setting() {
    // Static, because the function returns a reference that must outlive the call.
    static const OneRange kNoManager;
    return Instance ? Instance->mySetting : kNoManager;
}

BW_REFLECT(OneRange) {
    type.field("startIndex", &OneRange::startIndex)
        .field("endIndex", &OneRange::endIndex)
        .field("numShotsOfStandard", &OneRange::numShotsOfStandard)
        .field("numShotsOfGhost", &OneRange::numShotsOfGhost)
        .field("standardSpeedMult", &OneRange::standardSpeedMult)
        .field("ghostSpeedMult", &OneRange::ghostSpeedMult)
        .field("timeMultForStandard", &OneRange::timeMultForStandard)
        .field("timeMultForGhost", &OneRange::timeMultForGhost)
        .field("immediateStandard", &OneRange::immediateStandard)
        .field("immediateGhost", &OneRange::immediateGhost)
        .field("shootOnWarp", &OneRange::shootOnWarp);
}

BW_REFLECT(ProjectileSettings) {
    type.field("singleRanges", &ProjectileSettings::singleRanges);
}

BW_REFLECT(ProjectileManager) {
    type.field("projectileSettings", &ProjectileManager::projectileSettings);
}

BW_REFLECT(ProjectileSetUpManager) {}

}  // namespace bw
