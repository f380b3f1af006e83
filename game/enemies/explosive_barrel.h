#pragma once

#include "engine/render/material.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/enemies/interactable.h"

namespace bw {

class AudioSource;
class Balloon;

// A barrel of explosives; the first cut blows it up: every armour in reach breaks, flying
// projectiles in reach are gone, shielded enemies in reach are diced, and the barrel's own pieces
// are thrown and shrink away. A barrel hung from a balloon pops it.
class ExplosiveBarrel : public Interactable {
public:
    Ref<SceneObject> explosion;
    Ref<Balloon> balloon;
    Ref<SceneObject> tutorial;
    MaterialPtr explodedMaterial;
    float explosionRadius = 2;  // metres [>= 0]
    Ref<SceneObject> warningSign;
    Ref<AudioSource> blastSound;

    void onSliced() override;
    bool exploded() const { return exploded_; }

    static constexpr float kBlastForce = 4000;     // newtons, at the blast point
    static constexpr float kBlastForceRadius = 2;  // metres
    static constexpr int kArmourBreakingDamage = 50000;
    static constexpr float kShrunkScale = 0.1f;  // of the pieces' size
    static constexpr float kShrinkSeconds = 1;   // seconds of real time

protected:
    // A barrel hung below a balloon finds it when the scene does not name it.
    void awake() override;

private:
    void blast();
    void blacken();
    void throwPieces();

    bool exploded_ = false;
};

}  // namespace bw
