/*
 * Feeds NaN and infinities to the public calls of Time and Random and expects each to be refused.
 * Every case is a callable that passes either a bad or an acceptable value, depending on its flag,
 * and expectRefusal runs them one by one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/time/random.h"
#include "engine/time/time.h"
#include "tests/support/assert_trap.h"

namespace bw::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Negative and zero steps and scales have their own documented meaning; only non-numbers assert.
TEST(TimeEntryPoints, RefuseNumbersThatAreNotFinite) {
    BW_REQUIRE_ASSERTS();
    Time time;
    Random random(7);
    // The lambdas capture time and random by reference, so both must outlive this list. The
    // acceptable values are odd on purpose: a scale of -2, or a range whose low end 3 lies above
    // its high end -3.
    const std::vector<EntryPointCase> cases = {
        {"time scale", [&](bool bad) { time.setTimeScale(bad ? kNaN : -2.0f); }},
        {"fixed step", [&](bool bad) { time.setFixedDeltaTime(bad ? kInfinity : 0.0f); }},
        {"longest step", [&](bool bad) { time.setMaximumDeltaTime(bad ? -kInfinity : 0.1f); }},
        {"frame", [&](bool bad) { time.beginFrame(bad ? kNaN : -1.0f); }},
        {"random low end", [&](bool bad) { random.range(bad ? kNaN : 3.0f, -3.0f); }},
        {"random high end", [&](bool bad) { random.range(0.0f, bad ? kInfinity : 0.0f); }},
    };
    for (const EntryPointCase& entry : cases) expectRefusal(entry);
}

}  // namespace
}  // namespace bw::test
