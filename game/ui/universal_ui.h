#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"

namespace bw {

// Looked up by other components; it shows nothing itself.
class UniversalUI : public Component {
public:
    Ref<Text> coinsTxt;
    int targetCointInt = 0;
    int currentDisplayedCoinsInt = 0;
    int bonusCoins = 0;

    void UpdateCoins(int difference, bool instant);
};

}  // namespace bw
