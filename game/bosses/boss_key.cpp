/*
 * Runs the key's whole reward as one sequence spread over frames: it chases the ninja, pays the
 * gems, keeps the gem display up for a while and then removes its own object. CollectKey starts
 * it. The object has to outlive the payment, because the sequence that hides the display runs on
 * it.
 */
#include "game/bosses/boss_key.h"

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
#include "game/core/haptic_pulse.h"
#include "game/core/main_events.h"
#include "game/core/saved_keys.h"
#include "game/player/player_nav_mesh.h"
#include "game/ui/new_in_game.h"

namespace bw {

namespace {

// Counted from the start of the flight, so it covers the flight and the display together.
constexpr float kShowSeconds = 2.5f;
constexpr float kArrivedDistance = 0.2f;
constexpr float kMinimumSpeed = 10.5f;
constexpr float kNinjaSpeedFactor = 3;
constexpr int kGems = 10;

void showGems(bool on) {
    if (NewInGame::Instance) NewInGame::Instance->RunTimeGemShowcase(on);
}

}  // namespace

void BossKey::awake() {
    if (!keySound) keySound = object().getComponent<AudioSource>();
}

void BossKey::CollectKey() {
    Log::info("collect key called");
    startSequence(flyToNinja());
}

Sequence BossKey::flyToNinja() {
    // Leaves the group's hierarchy, so that what happens to the group no longer moves or hides the
    // key.
    transform().setParent(nullptr);
    float showLeft = kShowSeconds;
    // Worked out afresh at each use, because the ninja keeps moving during the flight.
    const auto target = [] {
        return PlayerNavMesh::Instance ? PlayerNavMesh::Instance->transform().position() + kUp
                                       : glm::vec3(0);
    };
    // If the ninja disappears the chase stops, and the gems are still paid.
    while (PlayerNavMesh::Instance &&
           glm::distance(transform().position(), target()) >= kArrivedDistance) {
        const NavMeshAgent* agent = PlayerNavMesh::Instance->nma.get();
        const float ninjaSpeed = agent ? glm::length(agent->velocity()) : 0;
        // A ninja at speed 5 gives 15; one at speed 3 would give 9, so the minimum of 10.5 applies
        // and the key still catches up.
        const float step =
            std::max(ninjaSpeed * kNinjaSpeedFactor, kMinimumSpeed) * engine().time().deltaTime();
        const glm::vec3 offset = target() - transform().position();
        const float distance = glm::length(offset);
        transform().setPosition(
            distance <= step ? target() : transform().position() + offset / distance * step);
        showLeft -= engine().time().deltaTime();
        co_await nextFrame();
    }

    if (keySound && read(keys::sound) == 1) keySound->play();
    hapticPulse(HapticKind::Success);
    if (auto* look = object().getComponent<Renderer>()) look->setEnabled(false);
    if (MainEvents::Instance) MainEvents::Instance->GemCurrencyGained(kGems);
    write(keys::gems, read(keys::gems) + kGems);
    showGems(true);

    // A flight of 1 second leaves 1.5 for the display; one longer than 2.5 leaves a single frame.
    if (showLeft > 0)
        co_await waitSeconds(showLeft);
    else
        co_await nextFrame();
    showGems(false);
    object().world().remove(&object());
}

BW_REFLECT(BossKey) {
    type.field("keySound", &BossKey::keySound).operation("CollectKey", &BossKey::CollectKey);
}

}  // namespace bw
