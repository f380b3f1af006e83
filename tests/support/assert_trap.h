#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/base/assert.h"

namespace bw::test {

// What a failed BW_ASSERT throws while an AssertTrap is alive.
struct AssertFailed : std::runtime_error {
    explicit AssertFailed(const AssertFailure& failure)
        : std::runtime_error(std::string(failure.message) + " (" + failure.condition + ")") {}
};

// Turns failed BW_ASSERTs into AssertFailed for its lifetime, so a test can check that an entry
// point refuses a value instead of aborting the test program.
class AssertTrap {
public:
    AssertTrap() : previous_(setAssertHandler(&raise)) {}
    ~AssertTrap() { setAssertHandler(previous_); }
    AssertTrap(const AssertTrap&) = delete;
    AssertTrap& operator=(const AssertTrap&) = delete;

private:
    static void raise(const AssertFailure& failure) { throw AssertFailed(failure); }
    AssertHandler previous_;
};

// Keeps the messages of failed BW_ASSERTs for its lifetime and lets each call carry on: for checks
// made deep inside a frame, which an exception would leave half run.
class AssertRecorder {
public:
    AssertRecorder() : previous_(setAssertHandler(&note)) { messages().clear(); }
    ~AssertRecorder() { setAssertHandler(previous_); }
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;

    const std::vector<std::string>& heard() const { return messages(); }

private:
    static std::vector<std::string>& messages() {
        static std::vector<std::string> kept;
        return kept;
    }
    static void note(const AssertFailure& failure) { messages().push_back(failure.message); }
    AssertHandler previous_;
};

// One entry point, called with a value it takes (`bad` false) or one it must refuse.
struct EntryPointCase {
    const char* name;
    std::function<void(bool bad)> call;
};

// The good call goes through (so the fixture itself is sound) and the bad one asserts.
inline void expectRefusal(const EntryPointCase& entry) {
    AssertTrap trap;
    EXPECT_NO_THROW(entry.call(false)) << entry.name;
    EXPECT_THROW(entry.call(true), AssertFailed) << entry.name;
}

}  // namespace bw::test

// Entry-point tests say nothing in a build that leaves BW_ASSERT out.
#define BW_REQUIRE_ASSERTS() \
    if (!BW_ASSERTS) GTEST_SKIP() << "BW_ASSERT is compiled out in this build"
