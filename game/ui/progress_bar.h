#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace bw {

// The level progress bar with a checkpoint per enemy group. It never goes back and changes at
// most once per 0.05 s of game time.
class ProgressBar : public Component {
public:
    static inline Ref<ProgressBar> instance;

    Ref<Image> fillImage;
    Ref<Text> levelText;
    TemplateRef checkpointTemplate;
    Ref<Image> finishMark;
    Ref<Image> bossLogo;
    float fillCooldown = 0.1f;  // game seconds until the fill may change again

    // Shows or hides the visible bar (the first child).
    void setShown(bool status);
    // Fills to `percentage` (0 to 1): never back, and at most once per 0.05 s of game time but for
    // the full bar.
    void setProgress(float percentage);
    // One checkpoint per group but the last, whose place the finish mark takes.
    void placeCheckpoints(int egsLen);

protected:
    void awake() override;
    void start() override;
    void update() override;
};

}  // namespace bw
