#pragma once

namespace bw {

// What a failed BW_ASSERT reports.
struct AssertFailure {
    const char* file;
    int line;
    const char* condition;  // as written at the call
    const char* message;
};

// Runs on a failed BW_ASSERT. The default writes the place and the message to standard error and
// aborts. A handler that returns lets the call go on with the bad value; tests throw instead, to
// check that an entry point refuses what it is given.
using AssertHandler = void (*)(const AssertFailure& failure);

// Installs `handler` (null: the default) and returns the one it replaces.
AssertHandler setAssertHandler(AssertHandler handler);

void failAssert(const char* file, int line, const char* condition, const char* message);

}  // namespace bw

#ifndef BW_ASSERTS
#error "BW_ASSERTS comes from the build: the BW_ASSERTS option of CMakeLists.txt"
#endif

// For programmer errors at the engine's entry points: NaN or infinite numbers, negative masses,
// indices out of range. Data read from files never reaches one; it gets a logged, recoverable error
// where it is read. With BW_ASSERTS at 0 (the release build) the condition is not even evaluated.
#if BW_ASSERTS
#define BW_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::bw::failAssert(__FILE__, __LINE__, #condition, message))
#else
// Short-circuited rather than inside sizeof: clang counts a helper named only in an unevaluated
// operand as unneeded, and helpers that exist for these checks would fail the build.
#define BW_ASSERT(condition, message) static_cast<void>(false && (condition))
#endif
