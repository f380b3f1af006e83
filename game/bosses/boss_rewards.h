#pragma once

#include <string>

namespace bw {

// What the boss level pays. Every payment goes through the coin account, so the level's coin
// multiplier applies to it.

// The boss level's coin multiplier for the chosen boss: 1.5 for the first, then a quarter more
// per boss from 2 on, never above 4.
float bossCoinMultiplier(int bossIndex);
// A multiplier as the player reads it: "2", "1.5", "2.25".
std::string multiplierLabel(float multiplier);

// A completed mark pays a tenth of the average upgrade price; the fallen boss twice that price.
int markReward();
int deathReward();

}  // namespace bw
