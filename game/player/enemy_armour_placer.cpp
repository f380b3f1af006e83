/*
 * Chooses which enemies of a level wear armour and switches on one piece for each of them.
 * setUpForScene reads the named record, stops if the scene is listed as placed by hand, and
 * otherwise hands the range for the shown level to setUpAllArmour. That method rebuilds
 * allEnemyArmour, draws enemies from a copy of it and then draws a piece for each. The result
 * repeats from run to run only while the sort and the order of the draws stay as they are.
 */
#include "game/player/enemy_armour_placer.h"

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
#include "game/enemies/armour_piece.h"
#include "game/enemies/enemy_armour.h"
#include "game/player/level_range.h"

namespace bw {

namespace {

// The square is enough for sorting, as it puts distances in the same order without a root.
float squaredDistanceFromOrigin(const EnemyArmour& armour) {
    const glm::vec3 p = armour.transform().position();
    return glm::dot(p, p);
}

}  // namespace

std::shared_ptr<const EnemyArmourSettings> EnemyArmourPlacer::record() const {
    return engine().content().record<EnemyArmourSettings>(recordName);
}

// The result points into the record's own list of ranges, so it is valid only as long as that
// record lives.
const EnemyArmourRange* EnemyArmourPlacer::getRange() const {
    auto setUp = record();
    if (!setUp) return nullptr;
    const EnemyArmourRange* chosen = rangeForLevel(setUp->ranges, read(keys::levelDisplay));
    if (!chosen)
        Log::warning("Armour set-up \"" + recordName +
                     "\" has no ranges; no armour is placed in this level");
    return chosen;
}

void EnemyArmourPlacer::setUpForScene() {
    auto setUp = record();
    if (!setUp) return;
    const std::string& scene = engine().scenes().activeName();
    const auto& custom = setUp->handPlacedScenes;
    if (std::find(custom.begin(), custom.end(), scene) != custom.end()) {
        Log::debug("CUSTOM SETUP!");
        return;
    }
    if (const EnemyArmourRange* range = getRange()) setUpAllArmour(*range);
}

// The generator's seed is the scene's build index, with a negative index counted as 0.
void EnemyArmourPlacer::setUpAllArmour(const EnemyArmourRange& myRange) {
    // The same level always gets the same armour, on a generator of its own so that the run's
    // seeded draws go on undisturbed.
    Random random(uint32_t(std::max(0, engine().scenes().activeBuildIndex())));
    allEnemyArmour.clear();
    for (EnemyArmour* armour : object().world().findComponents<EnemyArmour>(true))
        allEnemyArmour.push_back(armour);
    // Sorting by position frees the draws from the order in which the world lists its objects;
    // only armours equally far from the origin keep that order.
    std::stable_sort(allEnemyArmour.begin(), allEnemyArmour.end(),
                     [](const Ref<EnemyArmour>& a, const Ref<EnemyArmour>& b) {
                         return squaredDistanceFromOrigin(*a) < squaredDistanceFromOrigin(*b);
                     });

    std::vector<Ref<EnemyArmour>> pool = allEnemyArmour;
    std::vector<EnemyArmour*> chosen;
    // Asking for 5 among 3 enemies makes 3 draws, and a negative count makes none.
    const size_t draws = std::min(size_t(std::max(0, myRange.armouredEnemies)), pool.size());
    for (size_t n = 0; n < draws; ++n) {
        const int i = random.range(0, int(pool.size()));
        EnemyArmour* candidate = pool[size_t(i)].get();
        // A draw of an armour without pieces is used up without choosing it.
        if (candidate && !candidate->armourPieces.empty()) chosen.push_back(candidate);
        // Taking the drawn armour out of the pool keeps an enemy from being chosen twice.
        pool.erase(pool.begin() + i);
    }
    // Pieces are drawn after all enemies are chosen; mixing the two loops would change which
    // numbers each draw gets, and so the armour of every level. An empty piece slot uses its draw
    // and shows nothing.
    for (EnemyArmour* armour : chosen) {
        const int piece = random.range(0, int(armour->armourPieces.size()));
        if (const Ref<ArmourPiece>& p = armour->armourPieces[size_t(piece)])
            p->object().setActive(true);
    }
}

BW_REFLECT(EnemyArmourRange) {
    BW_FIELD(fromLevel);
    BW_FIELD(untilLevel);
    BW_FIELD(armouredEnemies);
}

BW_REFLECT(EnemyArmourSettings) {
    BW_FIELD(ranges);
    BW_FIELD(handPlacedScenes);
}

BW_REFLECT(EnemyArmourPlacer) {
    BW_FIELD(recordName);
}

}  // namespace bw
