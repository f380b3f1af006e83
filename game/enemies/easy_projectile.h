#pragma once

#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/ref.h"
#include "engine/time/sequence.h"

namespace bw {

class AttackController;

enum class MoveMode : int { TOWARDS_PLAYER = 0, FORWARD = 1, BACKWARD = 2 };

// A rock, bomb or fireball flying at the ninja; it hurts on contact and can be cut.
class EasyProjectile : public Component {
public:
    bool active = false;
    float bulletSpeed = 0.5f;
    MoveMode mode = MoveMode::TOWARDS_PLAYER;
    float damageMult = 1;
    bool hasBeenSliced = false;
    // A cut neither stops it nor counts towards its group's cut projectiles.
    bool dontDestroyOnSlice = false;
    // A cut does not split its mesh.
    bool dontPhysciallySlice = false;

    // Called by the slice attempt before the cut.
    void EasyWasSliced();
    // Keeps the speed in step with slow motion and the distance to the ninja, every 0.1 s of
    // real time for as long as the projectile exists.
    void ConstantlyAdjustSpeed();
    void SetUpSpeed(float mult) { bulletSpeed *= mult; }
    void SetUpSpeedBasedOnDistance() { ConstantlyAdjustSpeed(); }
    // The damage of one contact at the current level counter and settings.
    int ContactDamage() const;

protected:
    void awake() override;
    void update() override;

private:
    Sequence speedLoop();

    Ref<AttackController> ac;
};

}  // namespace bw

BW_ENUM_NAMES(bw::MoveMode, {bw::MoveMode::TOWARDS_PLAYER, "TOWARDS_PLAYER"},
              {bw::MoveMode::FORWARD, "FORWARD"}, {bw::MoveMode::BACKWARD, "BACKWARD"});
