#pragma once

#include <cstddef>
#include <vector>

namespace bw {

// The time each frame took, in milliseconds, for the figures a run reports of itself.
class FrameTimes {
public:
    void add(double ms) { samples_.push_back(ms); }
    size_t count() const { return samples_.size(); }

    // 0 when no frame was timed.
    double median() const { return percentile(50); }
    // Nearest rank: the smallest sample that at least `percent` % of the samples do not exceed.
    double percentile(double percent) const;
    double max() const;

private:
    std::vector<double> samples_;
};

// Resident memory of this process, megabytes: the most it has held so far, and now.
double peakResidentMegabytes();
double residentMegabytes();

}  // namespace bw
