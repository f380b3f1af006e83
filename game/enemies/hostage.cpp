/*
 * Settles a captive's fate and shows the matching banner. die() costs the ninja health equal to
 * its maximum, while playHappy() frees the captive. hasDied blocks both methods, but freed_ blocks
 * only a second playHappy(), so a freed captive can still die.
 */
#include "game/enemies/hostage.h"

#include "engine/anim/animator.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/layers.h"
#include "game/enemies/enemy_group.h"
#include "game/player/player_health.h"
#include "game/ui/level_banners.h"

namespace bw {

void Hostage::awake() {
    pulse = object().getComponentInChildren<Animator>();
    enemyGroup = object().getComponentInParent<EnemyGroup>(false);
}

void Hostage::die(bool destroyAnim) {
    if (hasDied) return;
    if (PlayerHealth::instance)
        PlayerHealth::instance->takeDamage(PlayerHealth::instance->maxHealth);
    if (pulse) {
        // With its animator removed, nothing poses the body any more; otherwise the death
        // animation needs the animator to stay.
        if (destroyAnim)
            object().world().remove(pulse.get());
        else
            pulse->setTrigger("death");
    }
    if (helpBox) helpBox->setActive(false);
    if (LevelBanners::instance)
        LevelBanners::instance->startSequence(LevelBanners::instance->showHostageDied());
    hasDied = true;
}

void Hostage::playHappy() {
    if (hasDied || freed_) return;
    freed_ = true;
    if (LevelBanners::instance)
        LevelBanners::instance->startSequence(LevelBanners::instance->showHostageSaved());
    if (pulse) pulse->setTrigger("happy");
    if (helpBox) helpBox->setActive(false);
    // Direct children only; this object's own layer does not change.
    for (Transform* child : transform().children()) child->object().setLayer(layers::kUnhittable);
}

BW_REFLECT(Hostage) {
    BW_FIELD(helpBox);
}

}  // namespace bw
