#include "engine/platform/app/frame_times.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bw {

double FrameTimes::percentile(double percent) const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    // The small tolerance keeps 99 % of 100 frames at rank 99 despite rounding.
    const size_t rank =
        size_t(std::ceil(std::clamp(percent, 0.0, 100.0) * double(sorted.size()) / 100.0 - 1e-9));
    const size_t at = rank == 0 ? 0 : rank - 1;
    std::nth_element(sorted.begin(), sorted.begin() + long(at), sorted.end());
    return sorted[at];
}

double FrameTimes::max() const {
    return samples_.empty() ? 0 : *std::max_element(samples_.begin(), samples_.end());
}

double peakResidentMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return double(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

double residentMegabytes() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace bw
