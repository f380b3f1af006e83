#include "game/slicing/line_scanner.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/camera.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/layers.h"
#include "game/core/saved_keys.h"
#include "game/core/screen_info.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/enemy_weapon.h"
#include "game/enemies/projectile.h"
#include "game/player/attack_controller.h"
#include "game/player/route_walker.h"
#include "game/ui/level_hud.h"

namespace bw {

BW_REFLECT(LineScanner) {
    BW_FIELD(armourHitSound);
}

namespace {

using Targets = std::vector<Ref<SceneObject>>;

// Screen pixels between the rays cast along a piece of a stroke.
constexpr float kRaySpacing = 1;  // pixels [> 0]
// Rays for one piece at most; a longer piece spaces them evenly over its whole length.
constexpr int kMostRays = 1000;
// How far a slicing stroke cuts from the camera when the attacked group stands nearer.
constexpr float kSlicingRayLength = 25;  // metres [> 0]

bool contains(const Targets& list, const SceneObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const Ref<SceneObject>& r) { return r == o; });
}

glm::vec2 xy(const glm::vec3& p) {
    return {p.x, p.y};
}

Camera* scanCamera() {
    if (ScreenInfo::instance && ScreenInfo::instance->getCamera())
        return ScreenInfo::instance->getCamera();
    return Camera::main();
}

// The state one scan keeps across all of its rays.
struct Scan {
    bool slicing = false;
    EnemyGroup* foundGroup = nullptr;
    float groupDist = 0;
    bool projectileFound = false;
    Targets projectiles;
};

}  // namespace

void LineScanner::awake() {
    World& world = object().world();
    attackController = world.findComponent<AttackController>(true);
    routeWalker = world.findComponent<RouteWalker>(true);
    layerMask = LayerMask::fromNames({"Cuttable", "RaycastBlocker", "EnemyArmour"});
}

float LineScanner::slicingReach(const Camera& camera) const {
    float reach = kSlicingRayLength;
    EnemyGroup* group = attackController ? attackController->attackedGroup.get() : nullptr;
    if (!group) return reach;
    // The cutting view backs off until the whole group sits inside its safe area, which can put
    // the group's far side beyond the usual reach: every body shown there must still be cuttable.
    const glm::vec3 eye = camera.transform().position();
    for (Collider* shape : group->object().getComponentsInChildren<Collider>()) {
        const Bounds box = shape->bounds();
        reach = std::max(reach, glm::distance(eye, box.center()) + 0.5f * glm::length(box.size()));
    }
    return reach;
}

void LineScanner::findTargetsAlongStroke(const glm::vec3& start, const glm::vec3& end,
                                         Targets& targetsHit) {
    Camera* camera = scanCamera();
    PhysicsWorld* world = PhysicsWorld::current();
    if (!camera || !world) return;

    const float strokeLength = glm::length(xy(end) - xy(start));
    // Rays every pixel or so from the start to the end itself, so a piece of any length crosses
    // what lies under it; the longest pieces spread their rays a little wider.
    const int steps = std::min(int(std::ceil(strokeLength / kRaySpacing)), kMostRays - 1);
    auto pointAt = [&](int k) {
        return steps == 0 ? start : start + (end - start) * (float(k) / float(steps));
    };

    Scan scan;
    scan.slicing = attackController && attackController->state == PlayerState::Slicing;
    RouteWalker* route = routeWalker.get();
    const bool fast = route && route->lastWalkingSpeed > route->originalSpeed;
    const float rayLength = scan.slicing ? slicingReach(*camera) : fast ? 300.0f : 200.0f;
    const glm::vec3 ninja =
        attackController ? attackController->transform().position() : glm::vec3(0);
    bool crossed = false;
    auto add = [&](SceneObject& o) {
        targetsHit.push_back(&o);
        crossed = true;
    };

    for (int k = 0; k <= steps; ++k) {
        const glm::vec3 p = pointAt(k);
        const std::vector<RaycastHit> hits =
            world->raycastAll(camera->screenPointToRay(xy(p)), rayLength, layerMask);
        const glm::vec3 next = k < steps ? pointAt(k + 1) : end;

        for (const RaycastHit& hit : hits) {
            SceneObject& o = *hit.object;
            if (targetsHit.empty() && scan.slicing && o.layer() == layers::kArmourHit) {
                targetsHit.clear();
                ++scansThatCrossed_;
                if (armourHitSound && isOn(keys::sound)) armourHitSound->play();
                if (LevelHud::instance) LevelHud::instance->showArmourHit(hit.point);
                return;
            }
            if (!scan.slicing && o.layer() == layers::kStrokeBlocker) break;
            if (o.getComponent<EnemyWeapon>()) continue;
            if (o.getComponentInParent<Projectile>()) {
                scan.projectiles.push_back(&o);
                scan.projectileFound = true;
            }
            if (!(o.compareTag("Enemy") || o.compareTag("Hostage")) || contains(targetsHit, &o))
                continue;

            EnemyGroup* g = o.getComponentInParent<EnemyGroup>();
            if (scan.slicing) {
                if (g && attackController->attackedGroup == g) add(o);
                continue;
            }
            EnemyGroup* current = route ? route->enemyGroup.get() : nullptr;
            if (!scan.foundGroup) {
                scan.foundGroup = g;
                if (g && g != current) continue;
                if (g) scan.groupDist = glm::distance(g->transform().position(), ninja);
                add(o);
                continue;
            }
            const bool nonStop = g && g->behaviour == EnemyGroupBehaviour::NonStop;
            if (!g || (g != current && !nonStop)) continue;
            if (g == scan.foundGroup || scan.projectileFound) {
                add(o);
                continue;
            }
            const float o2 = glm::distance(g->transform().position(), ninja);
            const bool foundNonStop = scan.foundGroup->behaviour == EnemyGroupBehaviour::NonStop;
            if (o2 < scan.groupDist || (nonStop && !foundNonStop)) {
                targetsHit.clear();
                scan.groupDist = o2;
                scan.foundGroup = g;
                add(o);
                continue;
            }
            if (glm::length(xy(next) - xy(end)) <= 1) break;
        }
    }

    if (crossed || scan.projectileFound) ++scansThatCrossed_;
    if (!scan.projectileFound) return;
    Targets unique;
    for (const Ref<SceneObject>& projectile : scan.projectiles)
        if (projectile && !contains(unique, projectile.get())) unique.push_back(projectile);
    targetsHit.insert(targetsHit.end(), unique.begin(), unique.end());
}

}  // namespace bw
