#include "game/enemies/wand_weapon.h"

#include "engine/render/line_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/enemies/enemy_group.h"
#include "game/player/attack_controller.h"
#include "game/player/player_health.h"
#include "game/player/route_walker.h"

namespace bw {

namespace {

// The beam ends this far above the ninja's feet.
constexpr float kBeamAboveNinja = 1;  // metres

}  // namespace

int WandWeapon::burnDamage() {
    return read(keys::firebaseLevelCounter) / 2 + 2;
}

void WandWeapon::start() {
    EnemyWeapon::start();
    group_ = object().getComponentInParent<EnemyGroup>(false);
    attackController_ = object().world().findComponent<AttackController>();
    showBeam(false);
    startSequence(burnLoop());
}

void WandWeapon::onRemove() {
    // A dropped wand loses this component while its beam may still show.
    showBeam(false);
}

bool WandWeapon::aimsAtNinja() const {
    if (!group_ || !attackController_ || !RouteWalker::instance ||
        RouteWalker::instance->enemyGroup.get() != group_.get())
        return false;
    if (attackController_->state == PlayerState::Warping) return false;
    return !(GameManager::instance && GameManager::instance->state() == GameState::Menu);
}

void WandWeapon::showBeam(bool shown) {
    if (!beam) return;
    beam->setEnabled(shown);
    if (!shown || !attackController_) return;
    const Transform& from = shootPoint ? shootPoint->transform() : transform();
    beam->positions = {from.position(), attackController_->transform().position() +
                                            glm::vec3(0, kBeamAboveNinja, 0)};
}

Sequence WandWeapon::burnLoop() {
    float untilBurn = kFirstBurnSeconds;
    while (!isDropped()) {
        if (!aimsAtNinja()) {
            showBeam(false);
            co_await nextPhysicsStep();
            continue;
        }
        showBeam(true);
        untilBurn -= engine().time().deltaTime();
        if (untilBurn < 0) {
            untilBurn = kBurnEverySeconds;
            if (PlayerHealth::instance) PlayerHealth::instance->takeDamage(burnDamage());
        }
        co_await nextFrame();
    }
    showBeam(false);
}

BW_REFLECT(WandWeapon) {
    type.base<EnemyWeapon>();
    BW_FIELD(shootPoint);
    BW_FIELD(beam);
}

}  // namespace bw
