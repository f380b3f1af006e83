/*
 * Blows a barrel up at its first cut. onSliced() runs the whole chain in one call: blast() acts on
 * what physics finds around the barrel, then blacken() and throwPieces() work on the barrel's own
 * children. The scene references are optional, and a null one just drops its part of the show.
 */
#include "game/enemies/explosive_barrel.h"

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material_description.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/tween_manager.h"
#include "game/core/haptics_system.h"
#include "game/enemies/balloon.h"
#include "game/enemies/enemy_armour.h"
#include "game/enemies/projectile.h"
#include "game/player/attack_controller.h"
#include "game/slicing/trap_dicer.h"

namespace bw {

BW_REFLECT(ExplosiveBarrel) {
    BW_FIELD(explosion);
    BW_FIELD(balloon);
    BW_FIELD(tutorial);
    BW_FIELD(explodedMaterial);
    BW_FIELD(explosionRadius);
    BW_FIELD(warningSign);
    BW_FIELD(blastSound);
}

void ExplosiveBarrel::awake() {
    if (!balloon) balloon = object().getComponentInParent<Balloon>();
}

void ExplosiveBarrel::onSliced() {
    if (exploded_) return;
    // Set before the blast, so a second call that arrives while the chain is still running returns
    // at once.
    exploded_ = true;
    Interactable::onSliced();
    hapticPulse(HapticKind::Heavy);
    if (explosion) explosion->setActive(true);
    if (blastSound) blastSound->play();
    blast();
    blacken();
    if (balloon) balloon->pop();
    throwPieces();
    if (tutorial) tutorial->setActive(false);
    if (warningSign) warningSign->setActive(false);
}

void ExplosiveBarrel::blast() {
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics) return;
    const auto* ninja = object().world().findComponent<AttackController>();
    // Armour is told whether the ninja was slicing at the moment of the blast; without a ninja
    // this is false.
    const bool chainedStun = ninja && ninja->state == PlayerState::Slicing;
    // Projectiles are gathered here and removed after the loop, because the loop is still walking
    // colliders that may belong to them. One with several colliders is listed more than once,
    // hence the Ref test before each removal.
    std::vector<Ref<SceneObject>> shotDown;
    for (Collider* c :
         physics->overlapSphere(transform().position(), explosionRadius, LayerMask::all())) {
        SceneObject& hit = c->object();
        // Colliders below the barrel are its own parts and stay out of its blast.
        if (hit.transform().isChildOf(transform())) continue;
        if (auto* armour = hit.getComponent<EnemyArmour>())
            armour->takeDamage(kArmourBreakingDamage, chainedStun);
        if (auto* projectile = hit.getComponentInParent<Projectile>();
            projectile && projectile->active)
            shotDown.push_back(&projectile->object());
        if (Sliceable* body = TrapDicer::diceableBody(*c)) TrapDicer::startDicing(body, false);
    }
    for (const Ref<SceneObject>& projectile : shotDown)
        if (projectile) object().world().remove(projectile.get());
}

void ExplosiveBarrel::blacken() {
    if (!explodedMaterial) return;
    for (Renderer* r : object().getComponentsInChildren<Renderer>()) {
        // Particle systems count as renderers here; skipping them keeps the explosion effect's own
        // materials.
        if (dynamic_cast<ParticleSystem*>(r)) continue;
        r->sharedMaterials = {explodedMaterial, explodedMaterial};
    }
}

void ExplosiveBarrel::throwPieces() {
    Random& random = engine().random();
    for (Rigidbody* body : object().getComponentsInChildren<Rigidbody>()) {
        // The push comes from 1 m below each piece, shifted at random by up to 1 m along x and z,
        // so pieces fly upward in differing directions. The farthest such point is sqrt(1 + 1 + 1)
        // = 1.73 m away, still inside the 2 m force radius.
        const glm::vec3 below = body->transform().position() - glm::vec3(0, 1, 0) +
                                glm::vec3(random.range(-1.0f, 1.0f), 0, random.range(-1.0f, 1.0f));
        body->addExplosionForce(kBlastForce, below, kBlastForceRadius);
        Transform& t = body->transform();
        engine()
            .tweens()
            .to([&t] { return t.localScale(); }, [&t](glm::vec3 s) { t.setLocalScale(s); },
                t.localScale() * kShrunkScale, kShrinkSeconds)
            .setUnscaled()
            .setTarget(&t, t.object().life());
    }
}

}  // namespace bw
