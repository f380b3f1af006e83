/*
 * Flies a collected gem to the walker, then pays the gems, shows the counter for a while and
 * removes the object. It all happens in one sequence started by collect, which moves the gem once
 * per frame and pays only after the flight has ended.
 */
#include "game/bosses/gem_key.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/platform/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/core/haptics_system.h"
#include "game/core/progress_reporter.h"
#include "game/core/saved_keys.h"
#include "game/player/route_walker.h"
#include "game/ui/level_hud.h"

namespace bw {

namespace {

constexpr float kShowSeconds = 2.5f;
constexpr float kArrivedDistance = 0.2f;  // metres
constexpr float kMinimumSpeed = 10.5f;    // metres per second
constexpr float kNinjaSpeedFactor = 3;
constexpr int kGems = 10;

void showGems(bool on) {
    if (LevelHud::instance) LevelHud::instance->setGemCounterShown(on);
}

}  // namespace

void GemKey::awake() {
    if (!collectSound) collectSound = object().getComponent<AudioSource>();
}

void GemKey::collect() {
    Log::debug("collect key called");
    startSequence(flyToNinja());
}

Sequence GemKey::flyToNinja() {
    // Detached, so that the former parent no longer moves the gem during its flight.
    transform().setParent(nullptr);
    // Runs from the start of the flight: a flight of 1 second leaves the counter 1.5 seconds.
    float showLeft = kShowSeconds;
    // Worked out afresh on each call because the walker keeps moving. If the walker disappears,
    // the loop ends and the gems are still paid.
    const auto target = [] {
        return RouteWalker::instance ? RouteWalker::instance->transform().position() + kUp
                                     : glm::vec3(0);
    };
    while (RouteWalker::instance &&
           glm::distance(transform().position(), target()) >= kArrivedDistance) {
        const NavMeshAgent* agent = RouteWalker::instance->navAgent.get();
        const float ninjaSpeed = agent ? glm::length(agent->velocity()) : 0;
        // Three times the walker's speed lets the gem catch up: 5 m/s gives 15. At 2 m/s the
        // product is only 6, so the minimum of 10.5 applies, as it does without an agent.
        const float step =
            std::max(ninjaSpeed * kNinjaSpeedFactor, kMinimumSpeed) * engine().time().deltaTime();
        const glm::vec3 offset = target() - transform().position();
        const float distance = glm::length(offset);
        // The last step lands on the target instead of passing it, and a distance of 0 never
        // reaches the division.
        transform().setPosition(
            distance <= step ? target() : transform().position() + offset / distance * step);
        showLeft -= engine().time().deltaTime();
        co_await nextFrame();
    }

    if (collectSound && read(keys::sound) == 1) collectSound->play();
    hapticPulse(HapticKind::Success);
    // Only hidden for now, as the sequence still needs the object until the counter is put away.
    if (auto* look = object().getComponent<Renderer>()) look->setEnabled(false);
    if (ProgressReporter::instance) ProgressReporter::instance->gemCurrencyGained(kGems);
    write(keys::gems, read(keys::gems) + kGems);
    showGems(true);

    // A flight of 2.5 seconds or more has used up the time; the counter then shows for a single
    // frame.
    if (showLeft > 0)
        co_await waitSeconds(showLeft);
    else
        co_await nextFrame();
    showGems(false);
    object().world().remove(&object());
}

BW_REFLECT(GemKey) {
    BW_FIELD(collectSound);
    BW_OPERATION(collect);
}

}  // namespace bw
