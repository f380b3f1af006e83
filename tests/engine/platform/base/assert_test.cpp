/*
 * Checks what happens when an assertion fails: an installed handler is told and the call
 * continues, while the default handler writes a message and aborts. The handler is a plain
 * function, so it leaves its findings in the two globals, which SetUp resets. Handlers are
 * process-wide, so the fixture puts the default back after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/base/assert.h"
#include "tests/support/assert_trap.h"

namespace bw::test {
namespace {

std::string seen;
int handled = 0;

void remember(const AssertFailure& failure) {
    ++handled;
    seen = std::string(failure.file) + ":" + std::to_string(failure.line) + " " +
           failure.condition + " / " + failure.message;
}

class AssertTest : public ::testing::Test {
protected:
    void SetUp() override {
        BW_REQUIRE_ASSERTS();
        seen.clear();
        handled = 0;
    }
    ~AssertTest() override { setAssertHandler(nullptr); }
};

TEST_F(AssertTest, AHandlerHearsThePlaceConditionAndMessageAndTheCallGoesOn) {
    setAssertHandler(&remember);
    int evaluated = 0;
    int line = 0;
    const auto check = [&](int value) {
        // This must stay directly above the assertion, because the expected line number is this
        // line's plus one; anything inserted between them breaks the comparison below.
        line = __LINE__ + 1;
        BW_ASSERT(++evaluated > 0 && value >= 0, "a count is never negative");
        return value;
    };
    EXPECT_EQ(check(2), 2);
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(check(-1), -1) << "a handler that returns lets the call carry on";
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(evaluated, 2) << "the condition is evaluated once per call";
    EXPECT_EQ(seen, std::string(__FILE__) + ":" + std::to_string(line) +
                        " ++evaluated > 0 && value >= 0 / a count is never negative");
}

TEST_F(AssertTest, InstallingReturnsTheHandlerItReplaces) {
    const AssertHandler original = setAssertHandler(&remember);
    EXPECT_NE(original, nullptr);
    EXPECT_EQ(setAssertHandler(original), &remember);
    // The previous statement reinstalled the original, so that is the handler returned here.
    EXPECT_EQ(setAssertHandler(nullptr), original) << "null puts the default back";
}

using AssertDeathTest = AssertTest;

TEST_F(AssertDeathTest, TheDefaultWritesWhereAndWhyThenAborts) {
    // In this style the child runs the test program afresh up to the death statement instead of
    // continuing from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Installing a handler first shows that null really restores the default, rather than the
    // default never having been replaced.
    setAssertHandler(&remember);
    setAssertHandler(nullptr);
    EXPECT_DEATH(BW_ASSERT(1 + 1 == 3, "sums are off"),
                 "assert_test\\.cpp:[0-9]+: sums are off \\(failed: 1 \\+ 1 == 3\\)");
}

}  // namespace
}  // namespace bw::test
