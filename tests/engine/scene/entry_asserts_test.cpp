/*
 * Hands the pose and layer setters of one scene object an unacceptable value or an acceptable one,
 * through a table of lambdas that expectRefusal works through. The cases share that object, so
 * whatever pose one of them leaves is what the next starts from.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine_fixture.h"
#include "tests/support/assert_trap.h"

namespace bw::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// One NaN between finite numbers, so a check has to look at more than x.
const glm::vec3 kNowhere(0, kNaN, 0);
const glm::vec3 kSomewhere(1, 2, 3);

class SceneEntryPoints : public EngineTest {};

// Under a parent scaled to nothing: only what the caller hands over is checked, not the local pose
// worked out from it.
TEST_F(SceneEntryPoints, TransformsAndLayersRefuseWhatNoPoseOrLayerCanBe) {
    BW_REQUIRE_ASSERTS();
    SceneObject* parent = world().createObject("Parent");
    parent->transform().setLocalScale(glm::vec3(0));
    SceneObject* object = world().createObject("Object", &parent->transform());
    Transform& t = object->transform();
    // Unit length: four times 0.25 is 1, so this one is a valid rotation.
    const glm::quat turned(0.5f, 0.5f, 0.5f, 0.5f);
    // `bad` picks the value. The good ones sit at the edge where there is one: layers 31 and 0
    // against 32 and -1, a zero scale, 720 degrees.
    const std::vector<EntryPointCase> cases = {
        {"local position", [&](bool bad) { t.setLocalPosition(bad ? kNowhere : kSomewhere); }},
        {"position", [&](bool bad) { t.setPosition(bad ? kNowhere : kSomewhere); }},
        {"local rotation",
         [&](bool bad) { t.setLocalRotation(bad ? glm::quat(0, 0, 0, 0) : turned); }},
        {"rotation", [&](bool bad) { t.setRotation(bad ? glm::quat(kNaN, 0, 0, 0) : turned); }},
        {"euler angles",
         [&](bool bad) { t.setEulerAngles(bad ? kNowhere : glm::vec3(0, 720, 0)); }},
        {"scale", [&](bool bad) { t.setLocalScale(bad ? kNowhere : glm::vec3(0)); }},
        {"translate", [&](bool bad) { t.translate(bad ? kNowhere : kSomewhere, true); }},
        {"rotate", [&](bool bad) { t.rotate(bad ? kNowhere : kSomewhere); }},
        {"look at", [&](bool bad) { t.lookAt(kSomewhere, bad ? kNowhere : kUp); }},
        {"layer", [&](bool bad) { object->setLayer(bad ? 32 : 31); }},
        {"negative layer", [&](bool bad) { object->setLayer(bad ? -1 : 0); }},
    };
    for (const EntryPointCase& entry : cases) expectRefusal(entry);
}

}  // namespace
}  // namespace bw::test
