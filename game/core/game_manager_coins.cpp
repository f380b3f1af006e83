#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/platform/base/preference_store.h"
#include "engine/scene/engine.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"

namespace bw {

namespace {

int32_t clampToInt(double value) {
    return int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

}  // namespace

int GameManager::adjustAndGetCoins(int coins) {
    // Spending and reading are never multiplied.
    const float multiplier = coins > 0 && instance ? instance->coinMultiplier_ : 1.0f;
    const float product = multiplier * float(coins);
    const int32_t gain = clampToInt(std::trunc(double(product)));
    const int32_t balance = std::max(0, clampToInt(double(read(keys::coins)) + gain));
    write(keys::coins, balance);
    if (coins > 0) add(keys::coinsAllTime, gain);
    // A failed flush is logged and the keys stay changed: the end-of-frame commit tries again.
    (void)engine().prefs().flush();
    return balance;
}

bool GameManager::hasEnoughCoins(int price) {
    return read(keys::coins) >= price;
}

}  // namespace bw
