#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"

namespace bw {

// The level progress bar. It never goes back and changes at most once per 0.05 s.
class ProgressBar : public Component {
public:
    static inline Ref<ProgressBar> Instance;

    Ref<Image> fillImg;
    Ref<Image> finishImg;
    float progressFillChangeTimer = 0.1f;

    // Shows or hides the visible bar (the first child).
    void ChangeEnableStatus(bool status);
    void ChangeProgressFill(float percentage);

protected:
    void awake() override;
    void update() override;
};

}  // namespace bw
