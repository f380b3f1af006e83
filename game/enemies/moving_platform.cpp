/*
 * Carries a platform from point to point with a single sequence that start() launches. shuttle()
 * waits until the platform's enemy group is the route's current one, then heads for one point
 * after another. It ends on victory, or when the group stops being current during a ride. awake()
 * finds the group and the ninja that these tests rely on.
 */
#include "game/enemies/moving_platform.h"

#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/math.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/core/game_manager.h"
#include "game/enemies/enemy_group.h"
#include "game/player/attack_controller.h"
#include "game/player/route_walker.h"

namespace bw {

BW_REFLECT(MovingPlatform) {
    BW_FIELD(points);
    BW_FIELD(speed);
    BW_FIELD(pointIndex);
}

namespace {

// Without a game manager the level counts as not won.
bool won() {
    return GameManager::instance && GameManager::instance->state() == GameState::Victory;
}

}  // namespace

void MovingPlatform::awake() {
    group_ = object().getComponentInChildren<EnemyGroup>();
    ninja_ = object().world().findComponent<AttackController>();
}

void MovingPlatform::start() {
    if (points.empty()) {
        Log::warning("Moving platform " + object().name + " has no points; it stays put");
        return;
    }
    // shuttle() indexes the points without a check, so an index outside the list is set to 0 here.
    if (pointIndex < 0 || size_t(pointIndex) >= points.size()) pointIndex = 0;
    startSequence(shuttle());
}

bool MovingPlatform::groupIsCurrent() const {
    return group_ && RouteWalker::instance && RouteWalker::instance->enemyGroup == group_;
}

bool MovingPlatform::ninjaHolds() const {
    return ninja_ &&
           (ninja_->state == PlayerState::Warping || ninja_->state == PlayerState::Slicing);
}

Sequence MovingPlatform::shuttle() {
    while (!won()) {
        while (!groupIsCurrent()) {
            if (won()) co_return;
            co_await nextFrame();
        }
        while (groupIsCurrent()) {
            const Ref<SceneObject> point = points[size_t(pointIndex)];
            while (point && glm::distance(transform().position(), point->transform().position()) >
                                kArrivedWithin) {
                // This ends the sequence rather than going back to waiting, so the platform stays
                // where it is.
                if (!groupIsCurrent()) co_return;
                // While the ninja warps or slices, frames pass without a move and the target is
                // kept, so the ride resumes from the same spot. At 10 m/s a frame of 0.02 s covers
                // 0.2 m.
                if (!ninjaHolds())
                    transform().setPosition(moveTowards(transform().position(),
                                                        point->transform().position(),
                                                        speed * engine().time().deltaTime()));
                co_await nextFrame();
            }
            // The order is a ring: with three points it runs 0, 1, 2 and then straight back to 0.
            pointIndex = (pointIndex + 1) % int(points.size());
            if (won()) co_return;
        }
    }
}

}  // namespace bw
