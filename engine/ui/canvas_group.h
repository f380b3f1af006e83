#pragma once

#include "engine/scene/component.h"

namespace bw {

// Fades and gates a whole UI subtree: its alpha multiplies every graphic below it, and the subtree
// takes no clicks when not interactable, and is not hit at all when it does not block raycasts.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void setAlpha(float a) { alpha = a; }
};

}  // namespace bw
