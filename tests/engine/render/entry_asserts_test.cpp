/*
 * Feeds each render entry point one bad and one good value and expects only the bad one to be
 * refused. The cases are callables that take a flag choosing between the two, and one loop hands
 * them to the shared helper.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_builder.h"
#include "tests/support/assert_trap.h"

namespace bw::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(RenderEntryPoints, RefuseValuesThatAreNotFiniteAndSubmeshesTheMeshLacks) {
    BW_REQUIRE_ASSERTS();
    Material material;
    MeshRenderer source;
    RenderFrame frame;
    RenderCollector collector(frame, glm::mat4(1));
    const auto mesh = std::make_shared<Mesh>(boxMesh(glm::vec3(1)));
    const auto shared = std::make_shared<Material>();
    const Bounds bounds{glm::vec3(-0.5f), glm::vec3(0.5f)};
    // The submesh cases rest on this: with one submesh, 0 is the only valid index and 1 is the
    // first past the end.
    ASSERT_EQ(mesh->submeshes.size(), 1u);
    // The good values are unusual but finite, such as -3 and alpha 0, so a check stricter than
    // finiteness would fail here.
    const std::vector<EntryPointCase> cases = {
        {"number", [&](bool bad) { material.setFloat("_Glossiness", bad ? kNaN : -3.0f); }},
        {"colour", [&](bool bad) { material.setColour(glm::vec4(1, 1, 1, bad ? kNaN : 0.5f)); }},
        {"alpha", [&](bool bad) { material.setAlpha(bad ? kNaN : 0.0f); }},
        {"submesh",
         [&](bool bad) { collector.add(source, mesh, bad ? 1 : 0, shared, glm::mat4(1), bounds); }},
        {"negative submesh",
         [&](bool bad) {
             collector.add(source, mesh, bad ? -1 : 0, shared, glm::mat4(1), bounds);
         }},
    };
    for (const EntryPointCase& entry : cases) expectRefusal(entry);
}

}  // namespace
}  // namespace bw::test
