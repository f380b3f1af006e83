#pragma once

#include <string>

namespace bw {

// 1,000 and more as a rounded value with "K", "M" or "B" ("1.5K", `decimals` digits at most);
// smaller and negative amounts as they are.
std::string formatCash(int amount, int decimals);

// The shortest text that reads back as `value`: no trailing zeros, "." as separator.
std::string shortestText(double value);
std::string shortestText(float value);

}  // namespace bw
