/*
 * Sums milliseconds per system name in one static list, which TraceScope's destructor feeds
 * through add() and describe() turns into text. beginFrame() has to run between frames, or the
 * times of several frames add up. The list has no lock, so calls belong on one thread.
 */
#include "engine/platform/base/frame_trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace bw {

namespace {

struct SystemTime {
    const char* system;
    double ms;
};

// A handful of systems per frame: a flat list beats a map.
std::vector<SystemTime>& times() {
    static std::vector<SystemTime> list;
    return list;
}

}  // namespace

void FrameTrace::setEnabled(bool on) {
    enabled_ = on;
    times().clear();
}

void FrameTrace::add(const char* system, double ms) {
    // Names are literals, so one pointer test finds them; describe() merges any twins.
    for (SystemTime& t : times())
        if (t.system == system) {
            t.ms += ms;
            return;
        }
    times().push_back({system, ms});
}

// Merges into a copy, so the list itself stays as it was and add() can go on afterwards. Entries
// of 1.5 and 0.5 ms with equal names print as 2.000 ms.
std::string FrameTrace::describe() {
    std::vector<SystemTime> sorted;
    for (const SystemTime& t : times()) {
        auto same = std::find_if(sorted.begin(), sorted.end(), [&](const SystemTime& s) {
            return std::strcmp(s.system, t.system) == 0;
        });
        if (same == sorted.end())
            sorted.push_back(t);
        else
            same->ms += t.ms;
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SystemTime& a, const SystemTime& b) { return a.ms > b.ms; });
    std::string text;
    for (const SystemTime& t : sorted) {
        char item[96];
        // An item longer than 95 characters is cut to fit.
        std::snprintf(item, sizeof item, "%s%s %.3f ms", text.empty() ? "" : ", ", t.system, t.ms);
        text += item;
    }
    return text;
}

void FrameTrace::beginFrame() {
    times().clear();
}

}  // namespace bw
