#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"

namespace bw {

// On a UI element: its texts, and those below it, grow by `scale` while the larger-text setting
// is on. Texts made after it woke are not counted.
class LargerText : public Component {
public:
    float scale = 1.3f;  // of each authored font size [>= 1]

    // Sizes as the setting now says.
    void refresh();
    // Every element in the scene, after the setting changed.
    static void refreshAll();

protected:
    void awake() override;

private:
    struct Sized {
        Ref<Text> text;
        float authored = 0;  // canvas units
    };
    std::vector<Sized> texts_;
};

}  // namespace bw
