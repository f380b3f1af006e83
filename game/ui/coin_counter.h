#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"

namespace bw {

// Looked up by other components; it shows nothing itself.
class CoinCounter : public Component {
public:
    Ref<Text> coinsText;
    int targetCoins = 0;
    int shownCoins = 0;
    int bonusCoins = 0;

    void updateCoins(int difference, bool instant);
};

}  // namespace bw
