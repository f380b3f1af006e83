#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"

namespace bw {

class MySword;

// The in-level panel: coin counter, level title, notices.
class NewInGame : public Component {
public:
    static inline Ref<NewInGame> Instance;

    Ref<Text> cashTxt;
    Ref<MySword> mySword;

    // In boss scenes: shows the coin multiplier badge (the first child of the coin counter).
    void ShowCoinMult();
    // Finds the sword again after the one in the hand was replaced.
    void FindSword();

protected:
    void awake() override;
};

}  // namespace bw
