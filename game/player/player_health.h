#pragma once

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"
#include "engine/ui/canvas.h"

namespace bw {

class AttackController;
class CameraController;
class Image;
class ParticleSystem;
class PlayerAnim;
class Text;

// The ninja's hit points and the small display above it.
class PlayerHealth : public Component {
public:
    static inline Ref<PlayerHealth> instance;

    // Others read the hit points; hits, refills, fillTo and woundTo change them.
    int maxHealth = 100;  // hit points [> 0]
    int health = 1;       // hit points [0, maxHealth]
    int timesHit = 0;
    Ref<Canvas> healthDisplay;
    glm::vec3 healthDisplayHome{0};
    // While cutting, the display sits low by the ninja's feet and smaller, below the enemies it
    // would otherwise cover.
    glm::vec3 cuttingDisplayPlace{0, 0.15f, 0};  // local to the ninja, metres
    float cuttingDisplayShrink = 0.6f;           // of its size [> 0]
    Ref<Image> fillImage;
    Ref<Text> healthText;
    Ref<ParticleSystem> bloodSystem;
    Ref<ParticleSystem> sparks;
    SequenceHandle runningRefill;
    Ref<SceneObject> head;
    Ref<AttackController> attackController;
    Ref<PlayerAnim> playerAnim;
    Ref<CameraController> cameraController;

    // Every hit the ninja takes comes through here; ignored while the game is frozen.
    void takeDamage(int amount);
    // Reads the maximum from the health upgrade and refills.
    void refresh();
    // A new maximum, and full health at once: no refill, no display change.
    void fillTo(int maximum);
    // Health set to `points` as it is, without a hit (no effects, no display change).
    void woundTo(int points);
    bool isDead() const { return health <= 0; }
    // Shows the display back at its first place, or hides it.
    void showHealthDisplay(bool status);
    void playSparksAt(const glm::vec3& pos);
    void followHeadWithDisplay();

protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    void updateDisplay();
    Sequence refill();
    Sequence refillSteps();
    Sequence followHead();

    glm::vec3 healthDisplayScale_{1};
    bool followingHead_ = false;
};

}  // namespace bw
