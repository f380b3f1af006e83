#pragma once

#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/ref.h"
#include "engine/time/sequence.h"

namespace bw {

class AttackController;

enum class MoveMode : int { TowardsPlayer = 0, Forward = 1, Backward = 2 };

// A rock, bomb or fireball flying at the ninja; it hurts on contact and can be cut.
class Projectile : public Component {
public:
    // Flying: set so by scene data or by launch().
    bool active = false;
    float speed = 0.5f;  // metres per second [>= 0]
    MoveMode mode = MoveMode::TowardsPlayer;
    float damageMultiplier = 1;  // factor on the contact damage [>= 0]
    bool hasBeenSliced = false;
    // A cut neither stops it nor counts towards its group's cut projectiles.
    bool dontDestroyOnSlice = false;
    // A cut does not split its mesh.
    bool dontPhysicallySlice = false;

    // Starts it flying (a thrower lets go, its group becomes next).
    void launch() { active = true; }
    // Stops it where it is (a cut, its group is left).
    void stop() { active = false; }
    // Called by the slice attempt before the cut.
    void onCut();
    // Keeps the speed in step with slow motion and the distance to the ninja, every 0.1 s of
    // real time for as long as the projectile exists.
    void startSpeedTracking();
    void setSpeed(float metresPerSecond) { speed = metresPerSecond; }
    void scaleSpeed(float mult) { speed *= mult; }
    // The damage of one contact at the current level counter and settings.
    int contactDamage() const;

protected:
    void awake() override;
    void update() override;

private:
    Sequence speedLoop();
    // A bomb goes off, whether cut or reaching the ninja.
    void blastIfBomb();

    Ref<AttackController> attackController;
};

}  // namespace bw

BW_ENUM_NAMES(bw::MoveMode, {bw::MoveMode::TowardsPlayer, "TOWARDS_PLAYER"},
              {bw::MoveMode::Forward, "FORWARD"}, {bw::MoveMode::Backward, "BACKWARD"});
