#include "engine/platform/base/assert.h"

#include <cstdio>
#include <cstdlib>

namespace bw {

namespace {

// Straight to standard error: the process ends next, and a headless run may have turned the log's
// echo off.
void abortWithReport(const AssertFailure& failure) {
    std::fprintf(stderr, "%s:%d: %s (failed: %s)\n", failure.file, failure.line, failure.message,
                 failure.condition);
    std::fflush(stderr);
    std::abort();
}

AssertHandler& installed() {
    static AssertHandler handler = &abortWithReport;
    return handler;
}

}  // namespace

AssertHandler setAssertHandler(AssertHandler handler) {
    AssertHandler previous = installed();
    installed() = handler ? handler : &abortWithReport;
    return previous;
}

void failAssert(const char* file, int line, const char* condition, const char* message) {
    installed()({file, line, condition, message});
}

}  // namespace bw
