#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace bw {

class AttackController;
class AudioSource;

// The cutting window on screen: a ring that empties over the window's real-time length, turns and
// pulses in the warning colour near its end, and a mark over every enemy of the fight still
// standing. Counts real time like the window itself, so slow motion and hit-stops leave it in step.
class CuttingWindowCountdown : public Component {
public:
    static inline Ref<CuttingWindowCountdown> instance;

    // What is shown while the window is open; hidden otherwise.
    Ref<SceneObject> panel;
    Ref<Image> ring;
    // The seconds left, to one decimal; may be absent.
    Ref<Text> secondsText;
    glm::vec4 calmColour{1, 1, 1, 0.95f};        // RGBA 0 to 1
    glm::vec4 warningColour{1, 0.2f, 0.15f, 1};  // RGBA 0 to 1
    float warningSeconds = 0.5f;                 // real seconds before the end [>= 0]
    float pulsesPerSecond = 6;                   // warning pulses [> 0]
    // Played once as the warning starts, when sound is on; may be absent.
    Ref<AudioSource> warningSound;
    // One copy per standing enemy of the fight, made on the canvas as needed; shown while the
    // ninja can cut.
    TemplateRef enemyMark;
    float markHeight = 2.3f;  // metres above the enemy's feet
    Ref<AttackController> attackController;

    // Opens the window for `seconds` of real time (0 or less: closes it).
    void open(float seconds);
    // The open window lasts `seconds` longer; a closed one opens for that long.
    void extend(float seconds);
    void close();

    bool isOpen() const { return left_ > 0; }
    float secondsLeft() const { return left_; }  // real seconds [>= 0]
    bool warning() const { return isOpen() && left_ <= warningSeconds; }
    // Marks now placed over standing enemies.
    int marksShown() const { return marksShown_; }

protected:
    void awake() override;
    void update() override;

private:
    void showRing();
    void placeMarks();
    void hideMarksFrom(size_t first);

    float left_ = 0;   // real seconds [>= 0]
    float total_ = 0;  // real seconds [>= 0]
    bool warned_ = false;
    int marksShown_ = 0;
    std::vector<Ref<SceneObject>> marks_;
};

}  // namespace bw
