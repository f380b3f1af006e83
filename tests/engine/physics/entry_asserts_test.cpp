/*
 * Feeds numbers a body cannot have to it by two routes and checks that they are answered
 * differently. Values passed or assigned by code go through a table of named callables, where
 * expectRefusal looks for the refusal and a good call follows to put the body right again. Values
 * in scene JSON must instead fail the load with errors that name the file and the path of the
 * field. Both tests run in the world that the physics fixture provides.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <vector>

#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "physics_fixture.h"
#include "tests/support/assert_trap.h"

namespace bw::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Only x is NaN, so a check has to look at the x component and not just at y or z.
const glm::vec3 kNowhere(kNaN, 0, 0);

class PhysicsEntryPoints : public PhysicsTest {};

// Fields are plain members, so they are checked when the body next takes them: at the next step
// or call (here a wake-up).
TEST_F(PhysicsEntryPoints, BodiesRefuseNumbersNoBodyCanHave) {
    BW_REQUIRE_ASSERTS();
    floor();
    Rigidbody* body = dynamicBox("Crate", {0, 2, 0});
    steps();
    const std::vector<EntryPointCase> cases = {
        {"velocity", [&](bool bad) { body->setVelocity(bad ? kNowhere : kUp); }},
        {"angular velocity", [&](bool bad) { body->setAngularVelocity(bad ? kNowhere : kUp); }},
        {"force", [&](bool bad) { body->addForce(bad ? kNowhere : kUp, ForceMode::Impulse); }},
        {"torque", [&](bool bad) { body->addTorque(bad ? kNowhere : kUp); }},
        {"explosion radius",
         [&](bool bad) {
             body->addExplosionForce(10, {0, 0, 0}, bad ? -1.0f : 0.0f);
         }},
        {"explosion force",
         [&](bool bad) {
             body->addExplosionForce(bad ? kNaN : -10.0f, {0, 0, 0}, 5);
         }},
        {"explosion centre",
         [&](bool bad) { body->addExplosionForce(10, bad ? kNowhere : kUp, 5); }},
        {"mass",
         [&](bool bad) {
             // Zero is the good value here, so the limit itself is allowed and only numbers below
             // it are refused.
             body->mass = bad ? -1.0f : 0.0f;
             body->wakeUp();
         }},
        {"drag",
         [&](bool bad) {
             body->drag = bad ? kInfinity : 0.0f;
             body->wakeUp();
         }},
        {"angular drag",
         [&](bool bad) {
             body->angularDrag = bad ? -0.1f : 3.0f;
             body->wakeUp();
         }},
    };
    for (const EntryPointCase& entry : cases) {
        expectRefusal(entry);
        // The bad mass and drag calls assign the field before they wake the body, so the bad
        // number could stay there. The good call overwrites it before the next entry or the steps
        // below meet it.
        entry.call(false);
    }
    steps();
}

// The same values from scene data are the content's fault, not the code's: the load fails and
// says where.
TEST_F(PhysicsEntryPoints, SceneDataWithANegativeMassOrDragFailsToLoad) {
    // "Good" is valid and comes first, so its absence at the end shows that the whole scene was
    // dropped, not just the bad object.
    const Json scene = Json::parse(R"({ "name": "crates", "objects": [
        { "name": "Good", "components": [ { "type": "Rigidbody", "mass": 0, "drag": 1 } ] },
        { "name": "Bad", "components": [
            { "type": "BoxCollider" },
            { "type": "Rigidbody", "mass": -2, "angularDrag": -1, "drag": 0 } ] } ] })");
    const LoadResult loaded =
        SceneLoader(world(), engine().content()).loadScene(scene, "crates.json");
    EXPECT_FALSE(loaded.ok);
    std::vector<std::string> errors;
    for (const LoadError& e : loaded.errors) errors.push_back(e.text());
    // Both errors must come from the one load, which means that reading goes on after the first
    // bad field. The valid drag of 0 adds no third error.
    EXPECT_THAT(errors,
                ::testing::ElementsAre(
                    "crates.json: /objects/1/components/1/mass: expected 0 or more",
                    "crates.json: /objects/1/components/1/angularDrag: expected 0 or more"));
    EXPECT_EQ(world().findObject("Good"), nullptr) << "a failed load builds nothing";
}

}  // namespace
}  // namespace bw::test
