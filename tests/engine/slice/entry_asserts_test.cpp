#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"
#include "engine/slice/sliceable.h"
#include "tests/support/assert_trap.h"

namespace bw::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The slicer itself takes any plane (one it cannot use cuts nothing); the calls a game makes with a
// plane of its own assert on one that cannot be meant. A plane with no normal at all is how a
// stroke too short to cut says so, and cuts nothing.
TEST(SliceEntryPoints, CutsAndPlanesRefuseNormalsThatAreNotFiniteUnitVectors) {
    BW_REQUIRE_ASSERTS();
    Log::setEcho(false);
    Engine engine(EngineOptions{.contentDir = BW_TEST_FIXTURES "/slice/content"});
    // No mesh yet: a good plane cuts nothing, and a bad one is refused before the mesh is looked
    // at.
    auto* sliceable = engine.world().createObject("Crate")->addComponent<Sliceable>();
    const auto up = [](float length) { return glm::vec3(0, length, 0); };
    const auto cut = [&](glm::vec3 normal, float distance, float force) {
        sliceable->cut(Plane{normal, distance}, force);
    };
    const std::vector<EntryPointCase> cases = {
        {"long normal", [&](bool bad) { cut(up(bad ? 2 : 1), 0, 1); }},
        {"short normal", [&](bool bad) { cut(up(bad ? 0.5f : 0), 0, 1); }},
        {"distance", [&](bool bad) { cut(up(1), bad ? kNaN : 4, 1); }},
        {"force", [&](bool bad) { cut(up(1), 0, bad ? kNaN : 0); }},
        {"point", [&](bool bad) { Plane::fromPointNormal(up(bad ? kNaN : 1), kUp); }},
        {"zero normal", [&](bool bad) { Plane::fromPointNormal({}, up(bad ? 0 : 5)); }},
    };
    for (const EntryPointCase& entry : cases) expectRefusal(entry);
}

}  // namespace
}  // namespace bw::test
