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
    static inline Ref<PlayerHealth> Instance;

    int initialHealth = 100;
    int myHealth = 1;
    int ammountOfTimesHit = 0;
    Ref<Canvas> myCanvas;
    glm::vec3 originalLocalHealthCanvasPos{0};
    Ref<Image> fillImage;
    Ref<Text> armorTxt;
    Ref<ParticleSystem> bloodSystem;
    Ref<ParticleSystem> sparkParticleObj;
    SequenceHandle reHealthCo;
    Ref<SceneObject> playerHeadT;
    Ref<AttackController> ac;
    Ref<PlayerAnim> playerAnim;
    Ref<CameraController> cameraController;

    // Every hit the ninja takes comes through here; ignored while the game is frozen.
    void TakeDamage(int dmgAmmount, bool isLethal);
    // Reads the maximum from the health upgrade and refills.
    void InitialSetup();
    bool AmIDead() const { return myHealth <= 0; }
    // Shows the display back at its first place, or hides it.
    void SetCanvasStatus(bool status);
    void SparkParticle(const glm::vec3& pos);
    void WarpingMoveCanvasUp();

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
