/*
 * Ends a hostage's part in the level in one of two ways, killed or freed, each with its own banner
 * and animation. The died flag makes Die run once and blocks PlayHappy afterwards.
 */
#include "game/enemies/hostage.h"

#include "engine/anim/animator.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/enemies/enemy_group.h"
#include "game/player/player_health.h"
#include "game/ui/clarity_showcases_ui.h"

namespace bw {

void Hostage::awake() {
    anim = object().getComponentInChildren<Animator>();
    eg = object().getComponentInParent<EnemyGroup>(false);
}

void Hostage::Die(bool destroyAnim) {
    if (died) return;
    // The damage equals the full starting health, not what the player has left.
    if (PlayerHealth::Instance)
        PlayerHealth::Instance->TakeDamage(PlayerHealth::Instance->initialHealth, false);
    if (anim) {
        // A cut hostage loses its animator; otherwise the animator must stay to play the death.
        if (destroyAnim)
            object().world().remove(anim.get());
        else
            anim->setTrigger("death");
    }
    if (helpBox) helpBox->setActive(false);
    if (ClarityShowcasesUI::Instance)
        ClarityShowcasesUI::Instance->startSequence(ClarityShowcasesUI::Instance->HostageKilled());
    died = true;
}

void Hostage::PlayHappy() {
    if (died) return;
    if (ClarityShowcasesUI::Instance)
        ClarityShowcasesUI::Instance->startSequence(ClarityShowcasesUI::Instance->HostageSavedCo());
    if (anim) anim->setTrigger("happy");
    if (helpBox) helpBox->setActive(false);
    // Only direct children change layer; deeper objects keep theirs.
    for (Transform* child : transform().children()) child->object().setLayer(0);
}

BW_REFLECT(Hostage) {
    type.field("helpBox", &Hostage::helpBox);
}

}  // namespace bw
