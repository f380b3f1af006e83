#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/component_cast.h"

namespace bw::test {
namespace {

struct Base {
    virtual ~Base() = default;
    int base = 1;
};
struct Other {
    virtual ~Other() = default;
    int other = 2;
};
struct Left : Base {};
// Other is the second base, so a cast to it shifts the pointer.
struct Both : Base, Other {};
struct Deeper : Both {};

TEST(CachedCast, AgreesWithDynamicCastOnEveryAskAndShiftsToSecondBases) {
    Left left;
    Both both;
    Deeper deeper;
    const std::vector<Base*> objects{&left, &both, &deeper, &left, &deeper, &both};
    // Twice over: the first pass fills the table, the second reads it.
    for (int pass = 0; pass < 2; ++pass)
        for (Base* b : objects) {
            EXPECT_EQ(cachedCast<Left>(b), dynamic_cast<Left*>(b));
            EXPECT_EQ(cachedCast<Both>(b), dynamic_cast<Both*>(b));
            EXPECT_EQ(cachedCast<Other>(b), dynamic_cast<Other*>(b));
            EXPECT_EQ(cachedCast<Deeper>(b), dynamic_cast<Deeper*>(b));
        }
    Other* other = cachedCast<Other>(static_cast<Base*>(&deeper));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->other, 2);
    EXPECT_EQ(cachedCast<Left>(static_cast<Base*>(nullptr)), nullptr);
    const Base* constant = &both;
    EXPECT_EQ(cachedCast<const Other>(constant), dynamic_cast<const Other*>(constant));
}

}  // namespace
}  // namespace bw::test
