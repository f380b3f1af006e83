/*
 * Checks that numbers navigation cannot use are refused where they come in: through calls on an
 * agent, through fields written straight into it, and through scene data. The first two are heard
 * as failed asserts, while the scene loader hands back an error that names the file, the JSON path
 * and the rule broken. The fixture loads the arena, and agents are spawned and given a frame
 * before they are used.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <vector>

#include "engine/scene/json.h"
#include "engine/scene/scene_loader.h"
#include "nav_fixture.h"
#include "tests/support/assert_trap.h"

namespace bw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// One component that is not a number is enough to spoil a position; y and z are ordinary zeros.
const glm::vec3 kNowhere(kNaN, 0, 0);

class NavEntryPoints : public NavTest {
protected:
    NavEntryPoints() { load("arena"); }
};

TEST_F(NavEntryPoints, AgentCallsRefusePlacesThatAreNotFinite) {
    BW_REQUIRE_ASSERTS();
    NavMeshAgent* agent = spawnAgent({0, 0, -5});
    frames(1);
    ASSERT_TRUE(agent->isOnNavMesh());
    const glm::vec3 goal(0, 0, 5);
    // Whether a good call finds its way does not matter here, only that a bad one is refused.
    const std::vector<EntryPointCase> cases = {
        {"destination", [&](bool bad) { (void)agent->setDestination(bad ? kNowhere : goal); }},
        {"warp", [&](bool bad) { (void)agent->warp(bad ? kNowhere : glm::vec3(2, 0, -5)); }},
        {"velocity", [&](bool bad) { agent->setVelocity(bad ? kNowhere : glm::vec3(1, 0, 0)); }},
    };
    for (const EntryPointCase& entry : cases) expectRefusal(entry);
}

// The agent takes its fields in the navigation update, inside the frame: the check is heard there
// and the frame runs to its end.
TEST_F(NavEntryPoints, AgentFieldsAreCheckedWhenTheAgentMoves) {
    BW_REQUIRE_ASSERTS();
    NavMeshAgent* agent = spawnAgent({0, 0, -5});
    frames(1);
    struct Field {
        const char* name;
        float NavMeshAgent::*member;
    };
    // Pointers to members let one loop write, check and restore each field by the same steps.
    const Field fields[] = {
        {"speed", &NavMeshAgent::speed},
        {"acceleration", &NavMeshAgent::acceleration},
        {"angular speed", &NavMeshAgent::angularSpeed},
        {"stopping distance", &NavMeshAgent::stoppingDistance},
        {"radius", &NavMeshAgent::radius},
        {"height", &NavMeshAgent::height},
    };
    for (const Field& field : fields) {
        const float good = agent->*field.member;
        // A new recorder for each field, so the counts below start from nothing.
        AssertRecorder recorder;
        // The value is finite, so here it is the sign that must be refused.
        agent->*field.member = -1;
        frames(1);
        // ElementsAre with one matcher also demands that the bad frame gave exactly one message.
        EXPECT_THAT(recorder.heard(), ElementsAre(HasSubstr("NavMeshAgent"))) << field.name;
        agent->*field.member = good;
        frames(1);
        // The recorder still holds the first message, so a size of 1 means the good frame added
        // none.
        EXPECT_THAT(recorder.heard(), SizeIs(1)) << field.name << " put back: nothing more heard";
    }
}

TEST_F(NavEntryPoints, SceneDataWithANegativeSpeedFailsToLoad) {
    const Json scene = Json::parse(R"({ "name": "walkers", "objects": [
        { "name": "Walker", "components": [ { "type": "NavMeshAgent", "speed": -3 } ] } ] })");
    const LoadResult loaded =
        SceneLoader(engine_->world(), engine_->content()).loadScene(scene, "walkers.json");
    ASSERT_EQ(loaded.errors.size(), 1u);
    EXPECT_EQ(loaded.errors[0].text(),
              "walkers.json: /objects/0/components/0/speed: expected 0 or more");
}

}  // namespace
}  // namespace bw::test
