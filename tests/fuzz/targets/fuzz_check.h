#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bw::fuzz {

// A broken promise of the code under test: the fuzzer and the smoke tests both stop on the abort
// and keep the input that caused it.
inline void check(bool holds, const char* promise, const std::string& detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s %s\n", promise, detail.c_str());
    std::abort();
}

}  // namespace bw::fuzz
