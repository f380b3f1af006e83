/*
 * Checks that Slider refuses NaN through each of its setters, and that UiMesh refuses a triangle
 * that would run past its index list. Every case passes a bad or an acceptable value, depending on
 * its flag.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/ui_mesh.h"
#include "tests/support/assert_trap.h"

namespace bw::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(UiEntryPoints, RefuseValuesThatAreNotFiniteAndTrianglesPastTheEnd) {
    BW_REQUIRE_ASSERTS();
    Slider slider;
    UiMesh mesh;
    mesh.addQuad({{0, 0}, {1, 1}}, {{0, 0}, {1, 1}}, glm::vec4(1));
    ASSERT_EQ(mesh.indices.size(), 6u);
    // The quad has six indices: a triangle starting at 3 uses 3, 4 and 5, while one starting at 4
    // would need a seventh.
    const std::vector<EntryPointCase> cases = {
        {"slider value", [&](bool bad) { slider.setValue(bad ? kNaN : 2.0f); }},
        {"quiet slider value", [&](bool bad) { slider.setValueWithoutNotify(bad ? kNaN : -1.0f); }},
        {"normalised slider value",
         [&](bool bad) { slider.setNormalizedValue(bad ? kNaN : 0.5f); }},
        {"triangle", [&](bool bad) { mesh.triangle(bad ? 4 : 3); }},
    };
    for (const EntryPointCase& entry : cases) expectRefusal(entry);
}

}  // namespace
}  // namespace bw::test
