/*
 * Chooses which enemies of a level wear armour. OfficialSetUp skips the scenes the record lists as
 * custom; for others GetRange picks the range for the saved level number and SetUpAllArmour draws
 * that many enemies and one piece for each. The result is repeatable because the generator is
 * seeded from the scene's build index and the enemies are sorted before the first draw. Adding,
 * removing or reordering random calls in between would change the armour of existing levels.
 */
#include "game/player/armour_set_up_manager.h"

#include <algorithm>

#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "game/core/saved_keys.h"
#include "game/enemies/armor_peice.h"
#include "game/enemies/enemy_armor.h"
#include "game/player/projectile_manager_range.h"

namespace bw {

namespace {

// The square is enough for sorting and saves the root.
float squaredDistanceFromOrigin(const EnemyArmor& armour) {
    const glm::vec3 p = armour.transform().position();
    return glm::dot(p, p);
}

}  // namespace

std::shared_ptr<const ArmourSetUp> ArmourSetUpManager::record() const {
    return engine().content().record<ArmourSetUp>(armourData);
}

// The result points into the record's own list and carries no ownership, so it must not outlive
// the record.
const SingleRange* ArmourSetUpManager::GetRange() const {
    auto setUp = record();
    if (!setUp) return nullptr;
    const SingleRange* chosen = ChooseRange(setUp->singleRanges, read(keys::levelDisplay));
    if (!chosen) Log::error("Armour set-up \"" + armourData + "\" has no ranges");
    return chosen;
}

void ArmourSetUpManager::OfficialSetUp() {
    auto setUp = record();
    if (!setUp) return;
    const std::string& scene = engine().scenes().activeName();
    const auto& custom = setUp->scenesNamesToCustom;
    if (std::find(custom.begin(), custom.end(), scene) != custom.end()) {
        Log::info("CUSTOM SETUP!");
        return;
    }
    if (const SingleRange* range = GetRange()) SetUpAllArmour(*range);
}

void ArmourSetUpManager::SetUpAllArmour(const SingleRange& myRange) {
    Random& random = engine().random();
    // The same level always gets the same armour.
    random.setSeed(uint32_t(std::max(0, engine().scenes().activeBuildIndex())));
    allEnArmour.clear();
    for (EnemyArmor* armour : object().world().findComponents<EnemyArmor>(true))
        allEnArmour.push_back(armour);
    // Fixes the order the draws index into, so it does not hang on the order in which the world
    // lists its enemies; equal distances keep that order.
    std::stable_sort(allEnArmour.begin(), allEnArmour.end(),
                     [](const Ref<EnemyArmor>& a, const Ref<EnemyArmor>& b) {
                         return squaredDistanceFromOrigin(*a) < squaredDistanceFromOrigin(*b);
                     });

    std::vector<Ref<EnemyArmor>> pool = allEnArmour;
    std::vector<EnemyArmor*> chosen;
    // Clamped at both ends: a target of 5 with 3 enemies draws 3, and a negative target draws
    // none.
    const size_t draws = std::min(size_t(std::max(0, myRange.targetEns)), pool.size());
    for (size_t n = 0; n < draws; ++n) {
        const int i = random.range(0, int(pool.size()));
        EnemyArmor* candidate = pool[size_t(i)].get();
        // A draw of an armour without pieces is used up without choosing it.
        if (candidate && !candidate->armourPeices.empty()) chosen.push_back(candidate);
        // A drawn enemy leaves the pool, so it cannot be drawn twice.
        pool.erase(pool.begin() + i);
    }
    for (EnemyArmor* armour : chosen) {
        // The piece draws follow after all enemy draws; the chosen list has no armour without
        // pieces, so the range is never empty.
        const int piece = random.range(0, int(armour->armourPeices.size()));
        if (const Ref<ArmorPeice>& p = armour->armourPeices[size_t(piece)])
            p->object().setActive(true);
    }
}

BW_REFLECT(SingleRange) {
    type.field("startIndex", &SingleRange::startIndex)
        .field("endIndex", &SingleRange::endIndex)
        .field("targetEns", &SingleRange::targetEns);
}

BW_REFLECT(ArmourSetUp) {
    type.field("singleRanges", &ArmourSetUp::singleRanges)
        .field("scenesNamesToCustom", &ArmourSetUp::scenesNamesToCustom);
}

BW_REFLECT(ArmourSetUpManager) {
    type.field("armourData", &ArmourSetUpManager::armourData);
}

}  // namespace bw
