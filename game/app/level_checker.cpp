/*
 * Loads the scenes of the build list one after another and gathers what is wrong with them into
 * one list. checkLevels drives this: it copies the problems found while the content was read,
 * loads a scene, runs LevelCheck on it when its index is a regular level, then sweeps up what was
 * logged meanwhile. LevelCheck looks at the live scene through the engine's globals, so it must
 * run right after that scene has loaded. The log is shared state, emptied after each sweep so that
 * a line is credited to the scene that caused it.
 */
#include "game/app/level_checker.h"

#include <algorithm>
#include <filesystem>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/slice/sliceable.h"
#include "game/app/record_checker.h"
#include "game/core/level_scenes.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/interactable.h"
#include "game/enemies/power_up_pickup.h"
#include "game/player/attack_controller.h"
#include "game/player/route_walker.h"

namespace bw {

namespace {

// How far a route point may lie from the walkable surface: enemies stand on it, some fly low.
constexpr float kOnMeshReach = 4;  // metres

// Checks the one scene now loaded. Findings go straight into the caller's list, held by reference,
// so that list must outlive the check.
class LevelCheck {
public:
    LevelCheck(std::string scene, std::vector<LevelProblem>& out)
        : scene_(std::move(scene)), out_(out) {}

    // Tests the route leg by leg, from the ninja to the first group, then from group to group.
    // Only a missing route or a scene without groups ends the check early, as nothing after them
    // could be judged; other findings are added and the check goes on.
    void run() {
        RouteWalker* route = RouteWalker::instance.get();
        if (!route) return report("no ninja with a route (PlayerNavMesh)");
        if (auto* attackController = route->object().getComponent<AttackController>();
            !attackController || attackController->state != PlayerState::Walking)
            report("the ninja does not start WALKING");
        std::vector<EnemyGroup*> groups = engine().world().findComponents<EnemyGroup>();
        // The legs below follow this order. Groups that share an index keep the order they were
        // found in.
        std::stable_sort(
            groups.begin(), groups.end(),
            [](const EnemyGroup* a, const EnemyGroup* b) { return a->index < b->index; });
        if (groups.empty()) return report("no enemy group");

        const NavMesh* mesh = NavMesh::current();
        if (!mesh) report("nothing to walk on (no navmesh)");
        if (const NavSystem* nav = engine().system<NavSystem>(); mesh && nav) {
            // Content laid over the game's own is not baked with it.
            const bool ownContent = engine().options().contentOverlayDir.empty();
            // With overlaid content or no baked folder this branch is passed over, and only the
            // comparison with the scene counts.
            if (ownContent && nav->bakedFolder() && !nav->meshIsBaked())
                report("no navmesh baked for this geometry in " + nav->bakedFolder()->string() +
                       " (the build's navmeshes step bakes them)");
            else if (!nav->bakeMatchesScene())
                report("the baked navmesh does not match the scene (a fresh build differs)");
        }
        std::optional<glm::vec3> from = onMesh(mesh, route->transform().position(), "the ninja");
        std::string fromName = "the ninja's start";
        for (EnemyGroup* group : groups) {
            // The route's own rule picks the target.
            Sliceable* target = route->targetEnemyOf(*group);
            const std::string name = "group \"" + group->object().name + "\"";
            if (!target) {
                report(name + " has no eligible enemy (tagged \"Enemy\", sliceable) first in it");
                continue;
            }
            // Without a mesh the loop still runs, so that groups lacking a target are named.
            if (!mesh) continue;
            const std::optional<glm::vec3> to =
                onMesh(mesh, target->transform().position(), name + "'s first enemy");
            // A path that gets only part of the way counts as no connection. When either end is
            // off the mesh there is no leg to test, and onMesh has already reported that end.
            if (from && to && !mesh->findPath(*from, *to).complete)
                report("the navmesh does not connect " + fromName + " to " + name);
            // The start moves on even when the leg failed, so one gap is reported once. A group
            // off the mesh is stepped over: if the second of three is off it, the next leg tested
            // runs from the first to the third.
            if (to) {
                from = to;
                fromName = name;
            }
        }
        for (PowerUpPickup* pickup : engine().world().findComponents<PowerUpPickup>(true))
            checkPickup(*pickup, *route);
        // Pickups turn up in this search too; they are left to checkPickup, which accepts more
        // layers.
        for (Interactable* trap : engine().world().findComponents<Interactable>(true))
            if (!dynamic_cast<PowerUpPickup*>(trap)) checkTrap(*trap, *route);
    }

private:
    // A trap is cut only when the stroke scan finds it: inside a group, tagged "Enemy", on the
    // "Cuttable" layer, with a collider and a sliceable body; and the route walks to a real enemy.
    void checkTrap(Interactable& trap, const RouteWalker& route) {
        SceneObject& o = trap.object();
        const std::string name = "trap \"" + o.name + "\"";
        const EnemyGroup* group = o.getComponentInParent<EnemyGroup>(true);
        // Unlike checkPickup this goes on without a group, so a stray trap can also be reported
        // for its body.
        if (!group) report(name + " is not inside an enemy group");
        const LayerMask scanned = LayerMask::fromNames({"Cuttable"});
        bool found = false;
        for (Sliceable* s : o.getComponentsInChildren<Sliceable>(true)) {
            const SceneObject& body = s->object();
            // One body must meet all the conditions; a tag on one child and a collider on another
            // do not add up.
            if (body.compareTag("Enemy") && scanned.contains(body.layer()) &&
                body.getComponent<Collider>())
                found = true;
        }
        if (!found)
            report(name +
                   " has no sliceable body with a collider, tagged \"Enemy\" on the \"Cuttable\" "
                   "layer, for the stroke scan to find");
        // Asks the route itself which enemy it would walk to, so this check cannot drift from the
        // rule used in play.
        const Sliceable* first = group ? route.targetEnemyOf(*group) : nullptr;
        if (first && first->transform().isChildOf(o.transform()))
            report(name + " is the first eligible enemy of group \"" + group->object().name +
                   "\": list a real enemy before it");
    }

    // The stroke scan finds only what is tagged, layered and sliceable inside a group, and the
    // route must walk to a real enemy, not to a pickup.
    void checkPickup(PowerUpPickup& pickup, const RouteWalker& route) {
        const std::string name = "pickup \"" + pickup.object().name + "\"";
        const EnemyGroup* group = pickup.object().getComponentInParent<EnemyGroup>(true);
        // Returning here also protects the use of the group further down.
        if (!group) return report(name + " sits under no enemy group, so no stroke can find it");
        const LayerMask scanned =
            LayerMask::fromNames({"Cuttable", "RaycastBlocker", "EnemyArmour"});
        const auto sliceables = pickup.object().getComponentsInChildren<Sliceable>(true);
        if (sliceables.empty()) report(name + " has nothing sliceable to cut");
        const bool findable = std::any_of(sliceables.begin(), sliceables.end(), [&](Sliceable* s) {
            return s->object().compareTag("Enemy") && scanned.contains(s->object().layer());
        });
        // The test for an empty list keeps a pickup with nothing sliceable from being reported
        // twice.
        if (!sliceables.empty() && !findable)
            report(name +
                   " has no sliceable part tagged \"Enemy\" on a layer the stroke scan hits");
        const Sliceable* first = route.targetEnemyOf(*group);
        if (first && first->transform().isChildOf(pickup.transform()))
            report(name + " is the first eligible enemy of group \"" + group->object().name +
                   "\": list a real enemy before it");
    }

    // Gives the nearby point on the mesh, not the point passed in, so paths start and end on
    // walkable ground. A missing mesh yields nothing silently, because run has reported it once
    // already.
    std::optional<glm::vec3> onMesh(const NavMesh* mesh, glm::vec3 point, const std::string& what) {
        if (!mesh) return std::nullopt;
        if (auto hit = mesh->samplePosition(point, kOnMeshReach)) return hit->position;
        report(what + " is off the navmesh");
        return std::nullopt;
    }
    void report(const std::string& text) { out_.push_back({scene_, text}); }

    std::string scene_;
    std::vector<LevelProblem>& out_;
};

}  // namespace

namespace {

// A warning or an error logged while `where` was checked is a problem too, unless it repeats one
// already reported.
void keepLoggedProblems(const std::string& where, std::vector<LevelProblem>& problems) {
    for (const LogLine& line : Log::lines()) {
        // Relies on the log levels being ordered by severity.
        if (line.level < LogLevel::Warning) continue;
        // A line is dropped when it contains the text of a problem already listed, for any scene
        // so far. Lines added here join that list, so a warning logged ten times in one scene is
        // kept once.
        const bool known = std::any_of(
            problems.begin(), problems.end(),
            [&](const LevelProblem& p) { return line.text.find(p.text) != std::string::npos; });
        if (!known) problems.push_back({where, line.text});
    }
    Log::clear();
}

}  // namespace

std::vector<LevelProblem> checkLevels(Engine& engine) {
    std::vector<LevelProblem> problems;
    const Content& content = engine.content();
    for (const LoadError& e : content.problems())
        problems.push_back({e.file, e.jsonPath + ": " + e.message});
    Log::clear();  // those were logged as the content was read

    for (int index = 0; index < content.sceneCount(); ++index) {
        const std::string name = *content.sceneName(index);
        // The build list's own problems already name a scene without a file.
        if (!std::filesystem::exists(content.scenePath(name))) continue;
        // A scene that fails to load gives its load errors and skips LevelCheck, but its log is
        // still swept below.
        if (!engine.scenes().loadNow(index)) {
            for (const auto& e : engine.scenes().lastErrors()) problems.push_back({name, e.text()});
        } else if (isRegularLevelIndex(index)) {
            LevelCheck(name, problems).run();
        }
        keepLoggedProblems(name, problems);
    }
    // Runs after the last scene's sweep, so what is logged from here on belongs to the records.
    for (LevelProblem& p : checkRecords(engine)) problems.push_back(std::move(p));
    keepLoggedProblems("records", problems);
    return problems;
}

}  // namespace bw
