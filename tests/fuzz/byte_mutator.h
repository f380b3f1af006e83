#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace bw::test {

// Derives inputs from a corpus the way a fuzzer starts out (bit flips, inserted and deleted runs,
// repeated chunks, splices of two seeds, tokens that tend to break parsers), from a fixed seed so
// that every run tries the same inputs.
class ByteMutator {
public:
    ByteMutator(std::vector<std::string> corpus, uint32_t seed);

    std::string next();

private:
    void mutateOnce(std::string& bytes);
    size_t below(size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_);
    }

    std::vector<std::string> corpus_;
    std::mt19937 rng_;
};

}  // namespace bw::test
