/*
 * Registers the coin fields with reflection; updateCoins ignores its arguments and changes
 * nothing.
 */
#include "game/ui/coin_counter.h"

#include "engine/scene/type_builder.h"

namespace bw {

void CoinCounter::updateCoins(int /*difference*/, bool /*instant*/) {}

BW_REFLECT(CoinCounter) {
    BW_FIELD(coinsText);
    BW_FIELD(targetCoins);
    BW_FIELD(shownCoins);
    BW_FIELD(bonusCoins);
}

}  // namespace bw
