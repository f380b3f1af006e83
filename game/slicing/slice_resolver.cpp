#include "game/slicing/slice_resolver.h"

#include <algorithm>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/base/frame_trace.h"
#include "engine/platform/base/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/slice/sliceable.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_system.h"
#include "game/core/saved_keys.h"
#include "game/core/screen_info.h"
#include "game/core/unpaused_wait.h"
#include "game/enemies/enemy_armour.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/fleeing_hostage.h"
#include "game/enemies/ghost.h"
#include "game/enemies/hostage.h"
#include "game/enemies/interactable.h"
#include "game/enemies/projectile.h"
#include "game/player/attack_controller.h"
#include "game/player/player_sounds.h"
#include "game/player/route_walker.h"
#include "game/progression/upgrade_panel.h"
#include "game/slicing/bake_mesh.h"
#include "game/slicing/cut_impact.h"
#include "game/slicing/cut_payout.h"
#include "game/slicing/kill_for_cutting.h"
#include "game/slicing/line_scanner.h"
#include "game/ui/level_hud.h"
#include "game/ui/slice_star_row.h"

namespace bw {

BW_REFLECT(SliceResolver) {
    BW_FIELD(splashParticle);
    BW_FIELD(sliceParticle);
}

namespace {

using Targets = std::vector<Ref<SceneObject>>;

// Seconds after the warp's flight that a moving target keeps moving before the ninja cuts.
constexpr float kArrivalLead = 1.12f;  // seconds of game time
// Thrown shurikens reach their projectiles this long after the stroke.
constexpr float kShurikenFlightSeconds = 0.05f;  // game time

Camera* mainCamera() {
    if (ScreenInfo::instance && ScreenInfo::instance->getCamera())
        return ScreenInfo::instance->getCamera();
    return Camera::main();
}

// The targets whose parent is a projectile, in order. False, with nothing kept, when a target has
// no parent at all: the whole segment is abandoned.
bool projectileFilter(const Targets& targets, Targets& projectiles) {
    for (const Ref<SceneObject>& t : targets) {
        if (!t) continue;
        SceneObject* parent = t->parentObject();
        if (!parent) {
            Log::debug("Early tryshuiken exit");
            projectiles.clear();
            return false;
        }
        if (parent->getComponent<Projectile>()) projectiles.push_back(t);
    }
    return true;
}

BakeMesh* bakeOf(SceneObject& t) {
    if (BakeMesh* below = t.getComponentInChildren<BakeMesh>()) return below;
    return t.getComponentInParent<BakeMesh>();
}

bool armoured(const SceneObject& t) {
    return const_cast<SceneObject&>(t).getComponentInChildren<EnemyArmour>() != nullptr;
}

// The plane through the stroke and the view direction; a degenerate stroke gives a zero normal.
Plane strokePlane(const glm::vec3& s, const glm::vec3& e, const glm::vec3& viewForward) {
    const glm::vec3 c = glm::cross(e - s, viewForward);
    const float length = glm::length(c);
    const glm::vec3 n = length < 0.00001f ? glm::vec3(0) : c / length;
    return Plane{n, -glm::dot(n, s)};
}

// The cross cut of a half: the first normal turned a quarter about the view axis, through the
// point of the first plane nearest to the half's middle.
Plane crossPlane(const Plane& first, const glm::vec3& viewForward, const glm::vec3& middle) {
    const glm::vec3 n =
        glm::angleAxis(glm::radians(90.0f), glm::normalize(viewForward)) * first.normal;
    const glm::vec3 onFirst = middle - first.signedDistance(middle) * first.normal;
    return Plane::fromPointNormal(onFirst, n);
}

SliceHalves tracedCut(Sliceable& sliceable, const Plane& plane) {
    TraceScope trace("slice");
    return sliceable.cut(plane);
}

void showCut(SceneObject* effect) {
    if (!effect) return;
    effect->setActive(true);
    for (ParticleSystem* particles : effect->getComponentsInChildren<ParticleSystem>())
        particles->restart();
}

}  // namespace

void SliceResolver::awake() {
    World& world = object().world();
    attackController = world.findComponent<AttackController>(true);
    lineScanner = world.findComponent<LineScanner>(true);
    routeWalker = world.findComponent<RouteWalker>(true);
    playerSounds = world.findComponent<PlayerSounds>(true);
    levelHud = world.findComponent<LevelHud>(true);
    cutPayout = world.findComponent<CutPayout>(true);

    const glm::quat none(1, 0, 0, 0);
    for (int i = 0; splashParticle && i < kSplashPoolSize; ++i) {
        SceneObject* copy = engine().instantiate(splashParticle.name, transform().position(), none);
        if (!copy) break;
        copy->setActive(false);
        splashParticles.push_back(copy);
    }
    if (sliceParticle) {
        sliceEffect = engine().instantiate(sliceParticle.name, transform().position(), none);
        if (sliceEffect) sliceEffect->setActive(false);
    }
}

void SliceResolver::update() {
    const Time& time = engine().time();
    if (hapticCoolDown > -1 && time.timeScale() != 0)
        hapticCoolDown -= time.deltaTime() / time.timeScale();
}

void SliceResolver::tryShurikens(const glm::vec3& startPoint, const glm::vec3& endPoint) {
    if (!lineScanner || !attackController) return;
    Targets targets;
    lineScanner->findTargetsAlongStroke(startPoint, endPoint, targets);
    if (targets.empty()) return;
    Targets projectiles;
    if (!projectileFilter(targets, projectiles) || projectiles.empty()) return;
    attackController->throwShurikensAt(projectiles);
    startSequence(slicingModeSlice(startPoint, endPoint,
                                   {.byShurikens = true, .targets = std::move(projectiles)}));
}

void SliceResolver::walkingModeSlice(bool critSlice, const glm::vec3& startPoint,
                                     const glm::vec3& endPoint) {
    if (!lineScanner || !attackController) return;
    Targets targets;
    lineScanner->findTargetsAlongStroke(startPoint, endPoint, targets);
    if (targets.empty()) return;
    const int middle = int(targets.size()) / 2;
    Ref<SceneObject> m = targets[size_t(middle)];
    if (!m) return;
    SceneObject* targetPoint = createTargetPoint(targets, middle);
    EnemyGroup* group = m->getComponentInParent<EnemyGroup>();

    Targets projectiles;
    if (!projectileFilter(targets, projectiles)) return;
    if (!projectiles.empty()) {
        attackController->throwShurikensAt(projectiles, group);
        startSequence(slicingModeSlice(
            startPoint, endPoint,
            {.critical = critSlice, .byShurikens = true, .targets = std::move(projectiles)}));
    }

    RouteWalker* route = routeWalker.get();
    Sliceable* closest = route ? route->targetEnemy.get() : nullptr;
    if (closest) {
        const bool nonStop =
            route->enemyGroup && route->enemyGroup->behaviour == EnemyGroupBehaviour::NonStop;
        const float distance = glm::distance(attackController->transform().position(),
                                             closest->transform().position());
        if (distance < kQuickWarpDistance && !nonStop) {
            attackController->startQuickWarp(*m);
            if (playerSounds) playerSounds->playWarp(true);
            return;
        }
    }

    if (!group || group->behaviour == EnemyGroupBehaviour::NonStop) return;
    attackController->initialiseWarp(m.get(), targetPoint, false);
    startSequence(
        slicingModeSlice(startPoint, endPoint,
                         {.critical = critSlice, .fromWarp = true, .targets = std::move(targets)}));
}

void SliceResolver::placeStrokeInWorld(const glm::vec3& startPoint, const glm::vec3& endPoint,
                                       SceneObject& t, glm::vec3& s, glm::vec3& e, float& distance,
                                       Ray& ray) {
    Camera* camera = mainCamera();
    if (!camera) return;
    if (distance != 0) {
        const float lead = (attackController ? attackController->warpDuration : 0) + kArrivalLead;
        if (auto* agent = t.getComponentInParent<NavMeshAgent>()) distance -= agent->speed * lead;
        if (auto* bullet = t.getComponentInParent<Ghost>()) distance -= bullet->speed * lead;
    }
    if (distance == 0)
        distance = glm::distance(camera->transform().position(), t.transform().position());
    ray = camera->screenPointToRay(glm::vec2(startPoint));
    s = ray.at(distance);
    e = camera->screenPointToRay(glm::vec2(endPoint)).at(distance);
}

SceneObject* SliceResolver::createTargetPoint(const Targets& targets, int index) {
    if (index < 0 || size_t(index) >= targets.size() || !targets[size_t(index)]) return nullptr;
    return object().world().createObject("targetPoint", &targets[size_t(index)]->transform());
}

Sequence SliceResolver::slicingModeSlice(glm::vec3 startPoint, glm::vec3 endPoint,
                                         SlicingStroke stroke) {
    if (stroke.byShurikens)
        co_await waitSeconds(kShurikenFlightSeconds);
    else
        co_await nextFrame();
    holdingWarpCuts_ = stroke.fromWarp;

    Targets targets = std::move(stroke.targets);
    if (targets.empty() && lineScanner)
        lineScanner->findTargetsAlongStroke(startPoint, endPoint, targets);
    if (targets.empty()) co_return;

    Camera* camera = mainCamera();
    if (!camera) co_return;
    const glm::vec3 viewForward = camera->transform().forward();
    float distance = 0;
    if (stroke.fromWarp && targets[targets.size() / 2])
        distance = glm::distance(camera->transform().position(),
                                 targets[targets.size() / 2]->transform().position());

    Targets toSlice;
    std::vector<Plane> planes;
    std::vector<Ref<SceneObject>> splashes;
    for (size_t k = 0; k < targets.size(); ++k) {
        if (!targets[k]) continue;
        if (!stroke.fromWarp) distance = 0;
        glm::vec3 s(0), e(0);
        Ray ray;
        placeStrokeInWorld(startPoint, endPoint, *targets[k], s, e, distance, ray);
        toSlice.push_back(targets[k]);
        planes.push_back(strokePlane(s, e, viewForward));
        if (k == 0 && !splashParticles.empty()) {
            nextSplash %= int(splashParticles.size());
            Ref<SceneObject> splash = splashParticles[size_t(nextSplash)];
            if (splash) {
                splash->transform().setPosition((s + e) * 0.5f);
                splash->transform().setRotation(transform().rotation());
                splashes.push_back(splash);
            }
            nextSplash = (nextSplash + 1) % int(splashParticles.size());
        }
    }

    while (holdingWarpCuts_ && stroke.fromWarp) co_await endOfFrame();

    for (const Ref<SceneObject>& splash : splashes) showCut(splash.get());
    if (sliceEffect && !splashes.empty() && splashes.front())
        sliceEffect->transform().setPosition(splashes.front()->transform().position());
    showCut(sliceEffect.get());
    holdingWarpCuts_ = true;

    bool splash = false;
    for (const Ref<SceneObject>& t : targets) {
        if (!t || armoured(*t)) continue;
        splash = true;
        BakeMesh* bake = bakeOf(*t);
        if (!bake || bake->isBaked) continue;
        if (attackController && attackController->cuttingBlocked) {
            Log::debug("7 STOPPED THANK GOD!");
            break;
        }
        Log::debug("7 BAKE PRE");
        killForCutting(*t, *bake, false);
    }

    for (size_t k = 0; k < toSlice.size(); ++k)
        startSequence(
            attemptSlice(toSlice[k], planes[k],
                         {.byShurikens = stroke.byShurikens, .fromWarp = stroke.fromWarp}));

    if (!targets.front()) {
        Log::debug("oss was destroyed on trap, breaking");
        co_return;
    }
    if (cutPayout) {
        const int pays = std::min(cutPayout->maxPaymentsPerCut(), int(toSlice.size()));
        for (int i = 0; i < pays; ++i) cutPayout->payForCut();
    }
    if (!targets.front()->getComponentInChildren<Sliceable>()) co_return;
    if (playerSounds) playerSounds->playSlice({.splash = splash, .critical = stroke.critical});

    if (isOn(keys::vibration) && hapticCoolDown < 0) {
        hapticCoolDown = 0.1f;
        const bool anyArmour =
            std::any_of(targets.begin(), targets.end(),
                        [](const Ref<SceneObject>& t) { return t && armoured(*t); });
        hapticPulse(anyArmour ? HapticKind::Medium : HapticKind::Soft);
    }
}

Sequence SliceResolver::attemptSlice(Ref<SceneObject> t, Plane plane, SliceAttempt attempt) {
    if (!t) co_return;
    std::vector<Ref<Sliceable>> sliceables;
    for (Sliceable* s : t->getComponentsInChildren<Sliceable>()) sliceables.push_back(s);
    Ref<FleeingHostage> situation = t->getComponentInParent<FleeingHostage>();
    Ref<Hostage> hostage = t->getComponentInParent<Hostage>();
    if (auto* interactable = t->getComponentInParent<Interactable>()) interactable->onSliced();

    // A cut ordered from a distance never harms a hostage.
    if (attempt.fromWarp && (situation || hostage)) co_return;
    co_await nextFrame();
    if (!t) co_return;
    if (Ref<LevelHud> ng = levelHud)
        ng->invoke(
            [ng] {
                if (ng) ng->endCriticalEffect();
            },
            0.03f);

    if (EnemyArmour* armour = t->getComponentInChildren<EnemyArmour>();
        armour && !attempt.ignoreArmour) {
        const int damage = UpgradePanel::currentDamage();
        if (attackController && attackController->cuttingBlocked) {
            Log::debug("7 STOPPED THANK GOD!2");
        } else if (armour->takeDamage(damage, true)) {
            BakeMesh* bake = bakeOf(*t);
            if (bake && !bake->isBaked) {
                Log::debug("7 BAKE POST");
                killForCutting(*t, *bake, false);
            }
            startSequence(
                attemptSlice(t, plane, {.byShurikens = attempt.byShurikens, .ignoreArmour = true}));
        }
        co_return;
    }

    Projectile* projectile = t->getComponentInParent<Projectile>();
    // Halves stay below their projectile and can be cut again: only the first cut counts.
    const bool firstCut = projectile && !projectile->hasBeenSliced;
    std::vector<SliceHalves> halves;
    for (const Ref<Sliceable>& sliceable : sliceables) {
        if (projectile) {
            projectile->onCut();
            if (!projectile->dontDestroyOnSlice) {
                projectile->stop();
                if (auto* body = projectile->object().getComponentInChildren<Rigidbody>())
                    body->isKinematic = false;
            }
            if (projectile->dontPhysicallySlice) co_return;
        }
        if (!sliceable) continue;
        if (SliceHalves cut = tracedCut(*sliceable, plane)) {
            halves.push_back(cut);
            CutImpact::land(cut, plane);
        }
        if (SliceStarRow::instance && routeWalker)
            SliceStarRow::instance->refillStars(routeWalker->enemyGroup.get());
    }

    if (attempt.byShurikens && firstCut && !projectile->dontDestroyOnSlice)
        if (auto* group = t->getComponentInParent<EnemyGroup>()) group->onProjectilesCut(1);

    if (GameManager::instance && GameManager::instance->isTripleSlice && attempt.allowCrossCut) {
        co_await waitUnpausedRealSeconds(0.15f);
        Camera* camera = mainCamera();
        const glm::vec3 viewForward = camera ? camera->transform().forward() : glm::vec3(0, 0, 1);
        for (const SliceHalves& pair : halves) {
            for (const Ref<SceneObject>& half : {pair.above, pair.below}) {
                if (!half) continue;
                auto* again = half->getComponent<Sliceable>();
                auto* collider = half->getComponent<Collider>();
                if (!again || !collider) continue;
                again->cut(crossPlane(plane, viewForward, collider->bounds().center()));
            }
        }
    }

    if (situation) situation->kill();
    if (hostage) hostage->die(true);
}

}  // namespace bw
