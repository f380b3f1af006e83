#pragma once

#include <vector>

namespace bw {

// How both difficulty managers pick their entry of a level-number range list: the last range
// holding `level` (start inclusive, end exclusive), else the last of the list; null for an empty
// list.
template <class Range>
const Range* rangeForLevel(const std::vector<Range>& ranges, int level) {
    const Range* chosen = nullptr;
    for (const Range& r : ranges)
        if (r.fromLevel <= level && level < r.untilLevel) chosen = &r;
    if (!chosen && !ranges.empty()) chosen = &ranges.back();
    return chosen;
}

}  // namespace bw
