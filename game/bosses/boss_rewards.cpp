/*
 * Works out the boss level's coin multiplier, its label and the two rewards, as plain functions
 * that keep no state.
 */
#include "game/bosses/boss_rewards.h"

#include <algorithm>
#include <charconv>

#include "game/progression/upgrade_panel.h"

namespace bw {

namespace {

constexpr float kFirstBossMultiplier = 1.5f;
constexpr float kMultiplierPerBoss = 0.25f;
constexpr float kMultiplierBase = 1.75f;
constexpr float kHighestMultiplier = 4;
constexpr int kMarkShareDivisor = 10;
constexpr int kDeathPriceFactor = 2;

}  // namespace

float bossCoinMultiplier(int bossIndex) {
    // The first boss has its own value, as the formula below would give it 1.75.
    if (bossIndex == 0) return kFirstBossMultiplier;
    // Index 1 gives 0.25 + 1.75 = 2, index 2 gives 2.25, and from index 9 on the cap of 4 holds.
    return std::min(float(bossIndex) * kMultiplierPerBoss + kMultiplierBase, kHighestMultiplier);
}

std::string multiplierLabel(float multiplier) {
    char text[32];
    // Writes the shortest text that reads back as the same float, so no trailing zeros. It adds no
    // terminator, hence the end taken from result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, multiplier);
    return std::string(text, result.ptr);
}

int markReward() {
    // Integer division drops the remainder: a price of 255 pays 25.
    return UpgradePanel::averagePrice() / kMarkShareDivisor;
}

int deathReward() {
    return UpgradePanel::averagePrice() * kDeathPriceFactor;
}

}  // namespace bw
