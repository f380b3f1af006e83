/*
 * Spins a ticket until its shell is cut, then pulls it to the ninja and credits it. onSliced()
 * sets cut_, which ends the spin and refuses a second cut, then shrinks the ticket and starts
 * pullToNinja(). That sequence moves the ticket frame by frame, awards it only on arrival, and
 * then removes both the ticket and this object.
 */
#include "game/bosses/ticket_pickup.h"

#include <glm/geometric.hpp>

#include "engine/scene/engine.h"
#include "engine/scene/math.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/tween_manager.h"
#include "engine/time/waits.h"
#include "game/player/attack_controller.h"
#include "game/player/pull_step.h"
#include "game/player/route_walker.h"
#include "game/ui/level_banners.h"
#include "game/ui/win_screen.h"

namespace bw {

namespace {

constexpr float kSpinSpeed = 180;          // degrees per second about up
constexpr float kCutScale = 0.5f;          // of the ticket's size
constexpr float kShrinkSeconds = 1;        // game seconds
constexpr float kWalkingPullSpeed = 35;    // metres per real second
constexpr float kFlyingPullSpeed = 65;     // metres per real second, while the ninja warps or cuts
constexpr float kPickedUpDistance = 0.1f;  // metres
constexpr glm::vec3 kAboveFeet{0, 0.5f, 0};

float pullSpeed() {
    const AttackController* attack =
        RouteWalker::instance ? RouteWalker::instance->object().getComponent<AttackController>()
                              : nullptr;
    // Without a route walker or an attack controller the slower speed holds.
    return attack && attack->state != PlayerState::Walking ? kFlyingPullSpeed : kWalkingPullSpeed;
}

}  // namespace

void TicketPickup::awake() {
    if (!ticket && !transform().children().empty())
        ticket = &transform().children().front()->object();
}

void TicketPickup::update() {
    if (cut_) return;
    transform().rotate(glm::vec3(0, kSpinSpeed * engine().time().deltaTime(), 0));
}

void TicketPickup::onSliced() {
    if (cut_) return;
    Interactable::onSliced();
    cut_ = true;
    if (!ticket) return;
    // Ends tweens already running on the ticket, so that none competes with the shrink started
    // next.
    engine().tweens().killTarget(&ticket->transform());
    tweenScale(ticket->transform(), ticket->transform().localScale() * kCutScale, kShrinkSeconds);
    startSequence(pullToNinja());
}

Sequence TicketPickup::pullToNinja() {
    Ref<SceneObject> flying = ticket;
    // Detached from the shell, the ticket no longer moves with it, but must be removed on its own
    // below.
    flying->transform().setParent(nullptr);
    while (flying && RouteWalker::instance) {
        // Read anew each frame, because the ninja can move during the pull.
        const glm::vec3 target = RouteWalker::instance->transform().position() + kAboveFeet;
        Transform& t = flying->transform();
        if (glm::distance(t.position(), target) < kPickedUpDistance) break;
        // Mend of an obvious fault: at time scale 0 the pull holds still instead of dividing by 0.
        t.setPosition(moveTowards(t.position(), target, pullStep(engine().time(), pullSpeed())));
        co_await nextFrame();
    }
    // The loop also ends when the ticket or the ninja is gone, and that pays nothing.
    if (!flying || !RouteWalker::instance) co_return;
    if (LevelBanners::instance)
        LevelBanners::instance->startSequence(LevelBanners::instance->showPickup("BOSS TICKET +1"));
    if (WinScreen::instance) WinScreen::instance->awardBossTicket();
    object().world().remove(flying.get());
    // Comes last, since it removes the object this sequence belongs to.
    object().world().remove(&object());
}

BW_REFLECT(TicketPickup) {
    type.base<Interactable>();
    BW_FIELD(ticket);
}

}  // namespace bw
