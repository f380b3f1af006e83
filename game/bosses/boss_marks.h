#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"
#include "engine/ui/slider.h"

namespace bw {

// The boss's weak points: its children are patterns, and each pattern's children are the marks.
// One pattern shows at a time; a stroke passing close to a mark on screen completes it, and when
// a pattern is done another one (never the same twice running) shows. Each mark takes a tenth of
// the boss's health; at none the boss falls, is baked into one mesh and the reward shows.
class BossMarks : public Component {
public:
    static constexpr int kStartHealth = 200;
    static constexpr int kDamagePerMark = 20;
    // A stroke completes a mark when it passes this close to the mark's screen point.
    static constexpr float kReachDp = 48;  // density-independent pixels

    Ref<Slider> healthBar;
    Ref<SceneObject> shieldBar;
    Ref<SceneObject> rewardPanel;
    TemplateRef hitEffect;
    TemplateRef rewardExplosion;
    Ref<AudioSource> sliceSound;

    int health() const { return health_; }
    bool dead() const { return health_ <= 0; }
    int currentPattern() const { return current_; }
    int marksLeft() const { return marksLeft_; }
    // The marks of the pattern shown now.
    std::vector<SceneObject*> shownMarks() const;

    // The showcase is over: the first pattern shows and strokes count.
    void beginFight();
    // Hides the pattern shown and shows another one at random.
    void showNextPattern();
    // A mark of the shown pattern was completed; others are refused.
    void completeMark(SceneObject& mark);
    // Completes every shown mark the screen segment from→to (pixels) passes close to.
    void strokeSegment(glm::vec2 from, glm::vec2 to);

protected:
    void awake() override;
    void update() override;

private:
    void fall();

    std::vector<Ref<SceneObject>> patterns_;
    int current_ = -1;
    int marksLeft_ = 0;
    int health_ = kStartHealth;
    bool fighting_ = false;
    bool strokeHeld_ = false;
    glm::vec2 strokeFrom_{0};
};

}  // namespace bw
