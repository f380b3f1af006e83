/*
 * Flies a coin to the world point under the on-screen counter and pays there. The point is worked
 * out afresh in each update from the counter's screen position and the main camera, so the coin
 * keeps homing while the view moves. On arrival the payout goes to the level display, and the coin
 * goes back to the CutPayout pool or, without one, is switched off. awake puts the carried amount
 * back to 1, so carry has to come after it.
 */
#include "game/player/cash_drop.h"

#include <algorithm>

#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/slicing/cut_payout.h"
#include "game/ui/level_hud.h"
#include "game/ui/ui_flight.h"

namespace bw {

namespace {

// The coin flies to the point this far in front of the camera under the counter.
constexpr float kDepthInFrontOfCamera = 5;
constexpr float kArrivalDistance = 0.1f;
constexpr int kLeastPayout = 2;

}  // namespace

void CashDrop::awake() {
    cashAmount_ = 1;
    cutPayout = object().world().findComponent<CutPayout>(true);
    levelHud = object().world().findComponent<LevelHud>(true);
}

void CashDrop::start() {
    target = object().world().findWithTag("moveToMe");
}

int CashDrop::payout() const {
    // The fraction is cut off after the minimum is applied: 1.5 times 3 coins pays 4, and 1 times
    // 1 pays 2.
    return int(std::max(coinsMultiplier * float(cashAmount_), float(kLeastPayout)));
}

void CashDrop::carry(int cash) {
    cashAmount_ = cash;
}

void CashDrop::update() {
    Camera* camera = Camera::main();
    if (!target || !camera) return;
    const glm::vec2 counter = screenCentreOf(*target);
    const glm::vec3 destination =
        camera->screenToWorldPoint({counter.x, counter.y, kDepthInFrontOfCamera});
    // Real-time speed, so coins fly at full speed in slow motion; a frozen game holds them.
    const float scale = engine().time().timeScale();
    const float step = scale > 0 ? speed * (engine().time().deltaTime() / scale) : 0;
    const glm::vec3 position = transform().position();
    const glm::vec3 toGo = destination - position;
    const float distance = glm::length(toGo);
    // A coin within 0.1 is not moved, which also keeps the division below away from a zero
    // distance.
    if (distance > kArrivalDistance)
        transform().setPosition(distance <= step ? destination : position + toGo / distance * step);
    if (glm::length(destination - transform().position()) <= kArrivalDistance) arrive();
}

void CashDrop::arrive() {
    if (!levelHud) levelHud = object().world().findComponent<LevelHud>(true);
    if (levelHud) levelHud->payCoins(payout());
    if (cutPayout)
        cutPayout->returnCashToPool(this);
    else
        object().setActive(false);
}

BW_REFLECT(CashDrop) {
    BW_FIELD(speed);
    BW_FIELD(coinsMultiplier);
}

}  // namespace bw
