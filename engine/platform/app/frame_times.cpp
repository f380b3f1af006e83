/*
 * Keeps frame durations in a table of logarithmic bins, answers percentile queries from it, and
 * reads the process's memory figures from the system. Adding a frame costs one logarithm and one
 * bin update, while a percentile walks the bins from the shortest times upwards until enough
 * frames are counted. The memory functions keep no state, and the two for resident memory give 0
 * when the system cannot be asked.
 */
#include "engine/platform/app/frame_times.h"

#include <sys/resource.h>
#include <unistd.h>

#include "engine/platform/base/sanitizers.h"

#if defined(BW_ADDRESS_SANITIZER)
// From the sanitizer's runtime; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bw {

namespace {

// From a microsecond to ten seconds; anything outside falls in the end bins.
constexpr double kShortestMs = 1e-3;
constexpr double kLongestMs = 1e4;
constexpr double kBinRatio = 1.005;
const double kBinsPerLogUnit = 1.0 / std::log(kBinRatio);
const size_t kBinCount =
    size_t(std::ceil(std::log(kLongestMs / kShortestMs) * kBinsPerLogUnit)) + 1;

size_t binOf(double ms) {
    // Written as a negation so that NaN, for which `>` is false, lands in bin 0 with zero and
    // negative times; the logarithm below then sees only ratios above 1.
    if (!(ms > kShortestMs)) return 0;
    return std::min(kBinCount - 1, size_t(std::log(ms / kShortestMs) * kBinsPerLogUnit));
}

}  // namespace

FrameTimes::FrameTimes() : bins_(kBinCount) {}

void FrameTimes::add(double ms) {
    Bin& bin = bins_[binOf(ms)];
    if (bin.frames++ == 0) bin.first = ms;
    // The first sample replaces the initial 0 instead of being compared with it.
    max_ = count_++ == 0 ? ms : std::max(max_, ms);
}

double FrameTimes::percentile(double percent) const {
    if (count_ == 0) return 0;
    // The small tolerance keeps 99 % of 100 frames at rank 99 despite rounding.
    const size_t rank = std::max<size_t>(
        1, size_t(std::ceil(std::clamp(percent, 0.0, 100.0) * double(count_) / 100.0 - 1e-9)));
    // With 5 frames the median has rank 3 (2.5 rounded up), so the walk stops in the bin that
    // holds the third shortest frame.
    size_t seen = 0;
    for (const Bin& bin : bins_) {
        seen += bin.frames;
        if (seen >= rank) return bin.first;
    }
    return max_;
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

double heapInUseMegabytes() {
    constexpr double kMegabyte = 1024.0 * 1024.0;
#if defined(BW_ADDRESS_SANITIZER)
    return double(__sanitizer_get_current_allocated_bytes()) / kMegabyte;
#elif defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / kMegabyte;  // small blocks and mapped ones
#else
    return 0;
#endif
}

}  // namespace bw
