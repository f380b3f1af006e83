#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bw {

// The time each frame took, in milliseconds, for the figures a run reports of itself. A fixed table
// of narrow bins (each 0.5 % wide) instead of every sample keeps a long run from growing; each bin
// remembers the first frame time that fell in it, so a percentile is a real frame time within 0.5 %
// of the exact one (the exact one where the frames of a bin are equal).
class FrameTimes {
public:
    FrameTimes();

    void add(double ms);
    size_t count() const { return count_; }

    // 0 when no frame was timed.
    double median() const { return percentile(50); }
    // Nearest rank: the smallest sample that at least `percent` % of the samples do not exceed.
    double percentile(double percent) const;
    double max() const { return max_; }

private:
    struct Bin {
        uint32_t frames = 0;
        double first = 0;
    };
    std::vector<Bin> bins_;
    size_t count_ = 0;
    double max_ = 0;
};

// Resident memory of this process, megabytes: the most it has held so far, and now.
double peakResidentMegabytes();
double residentMegabytes();
// What the program holds on the heap now, megabytes, as its allocator counts it (0 where the
// allocator cannot tell): unlike resident memory, blind to the allocator's own caches.
double heapInUseMegabytes();

}  // namespace bw
