/*
 * Gives a coin display component an UpdateCoins that does nothing, and registers its text and its
 * three counters by name.
 */
#include "game/ui/universal_ui.h"

#include "engine/scene/type_builder.h"

namespace bw {

void UniversalUI::UpdateCoins(int /*difference*/, bool /*instant*/) {}

BW_REFLECT(UniversalUI) {
    type.field("coinsTxt", &UniversalUI::coinsTxt)
        .field("targetCointInt", &UniversalUI::targetCointInt)
        .field("currentDisplayedCoinsInt", &UniversalUI::currentDisplayedCoinsInt)
        .field("bonusCoins", &UniversalUI::bonusCoins);
}

}  // namespace bw
