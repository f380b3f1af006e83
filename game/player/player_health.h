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

    int maxHealth = 100;
    int health = 1;
    int timesHit = 0;
    Ref<Canvas> healthDisplay;
    glm::vec3 healthDisplayHome{0};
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
    void takeDamage(int dmgAmmount, bool isLethal);
    // Reads the maximum from the health upgrade and refills.
    void refresh();
    bool isDead() const { return health <= 0; }
    // Shows the display back at its first place, or hides it.
    void showHealthDisplay(bool status);
    void playSparksAt(const glm::vec3& pos);
    void followHeadWithDisplay();

protected:
    void awake() override;
    void start() override;

private:
    void updateDisplay();
    Sequence refill();
    Sequence refillSteps();
    Sequence followHead();
};

}  // namespace bw
