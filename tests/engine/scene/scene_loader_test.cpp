/*
 * Loads scenes, templates and records from the test content, or scenes from inline JSON through
 * load(), and checks what ends up in the world: field values, resolved references, template
 * overrides and the hooks that ran. The other half is failure: a broken scene reports its file and
 * JSON path and builds nothing, and a refused request leaves the current scene in place. Probe
 * serves as the component whose fields and journal show the result.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/scene/content.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/json.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine_fixture.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SceneData : public EngineTest {
protected:
    LoadResult load(const Json& scene) {
        return SceneLoader(world(), engine().content()).loadScene(scene, "inline.json");
    }
};

TEST_F(SceneData, FieldsOfEveryKindAreRead) {
    // loadNow finishes before it returns, so the world can be read without running a frame.
    ASSERT_TRUE(engine().scenes().loadNow("first"));
    Probe* p = world().findObject("Managers")->getComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->count, 3);
    EXPECT_EQ(p->label, "boss");
    EXPECT_EQ(p->mode, ProbeMode::Fast);
    EXPECT_EQ(p->offset, glm::vec3(1, 2, 3));
    // A channel of 128 out of 255, about 0.502, is not exact in binary, hence a tolerance here and
    // plain equality for alpha.
    EXPECT_NEAR(p->tint.g, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->tint.a, 1.0f);
    EXPECT_EQ(p->target.get(), world().findPath("Level/Group 1/Enemy"));
    EXPECT_EQ(p->partner.get(), world().findObject("Player")->getComponent<Probe>());
    EXPECT_EQ(p->spawn.name, "crate");
    EXPECT_THAT(p->modes, ElementsAre(ProbeMode::Slow, ProbeMode::Fast));
    EXPECT_EQ(p->settings.gain, 4);
    EXPECT_THAT(p->settings.names, ElementsAre("a", "b"));

    SceneObject* player = world().findObject("Player");
    EXPECT_EQ(player->tag, "Player");
    EXPECT_EQ(player->layer(), 6);
    // Compared through a name lookup, so the number behind Cuttable can change in the content
    // without touching this.
    EXPECT_EQ(world().findPath("Level/Group 1/Enemy")->layer(),
              engine().content().layerFromName("Cuttable"));
}

TEST_F(SceneData, TemplateInstanceTakesItsOverridesAndKeepsItsOwnReferences) {
    ASSERT_TRUE(engine().scenes().loadNow("first"));
    SceneObject* crate = world().findPath("Level/Group 1/Crate A");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->tag, "Enemy");
    EXPECT_EQ(crate->transform().localPosition(), glm::vec3(2, 0, 0));
    Probe* body = crate->getComponent<Probe>();
    EXPECT_EQ(body->count, 7);
    EXPECT_EQ(body->label, "crate");
    // find() gives null for a missing child, so the object is taken from it only after a check;
    // the assertion below then reports the missing lid.
    SceneObject* lid =
        crate->transform().find("Lid") ? &crate->transform().find("Lid")->object() : nullptr;
    ASSERT_NE(lid, nullptr);
    EXPECT_FALSE(lid->activeSelf());
    EXPECT_EQ(lid->getComponent<Probe>()->label, "lid");
    // The reference inside a copy has to lead to that copy's own lid, not to another crate's.
    EXPECT_EQ(body->partner.get(), lid->getComponent<Probe>());
    // Group 1 is turned 90 degrees about Y, so the crate's local +X is world -Z.
    EXPECT_NEAR(crate->transform().position().z, 28.0f, 1e-4);
}

TEST_F(SceneData, TemplatesAreCopiedAtRunTime) {
    SceneObject* parent = world().createObject("Parent");
    SceneObject* copy =
        engine().instantiate("crate", {1, 2, 3}, quatFromEuler({0, 180, 0}), &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parentObject(), parent);
    EXPECT_NEAR(glm::distance(copy->transform().position(), glm::vec3(1, 2, 3)), 0, 1e-5);
    // Both hooks run inside instantiate; start is not there, as no frame has run.
    EXPECT_THAT(entries("crate:"), ElementsAre("crate:awake", "crate:enable"));
    EXPECT_EQ(engine().instantiate("no_such_template", {}, {}), nullptr);
    EXPECT_TRUE(Log::contains("unknown template \"no_such_template\""));
}

struct BadData {
    const char* what;
    const char* scene;  // JSON
    // Where the first error must point, down to the key at fault; a missing key is named by the
    // path it would have had.
    const char* path;
    const char* message;
};

class SceneDataErrors : public SceneData, public ::testing::WithParamInterface<BadData> {};

TEST_P(SceneDataErrors, NameTheFileAndTheJsonPathAndBuildNothing) {
    const BadData& bad = GetParam();
    const LoadResult result = load(Json::parse(bad.scene));
    EXPECT_FALSE(result.ok);
    ASSERT_FALSE(result.errors.empty());
    EXPECT_EQ(result.errors.front().file, "inline.json");
    EXPECT_EQ(result.errors.front().jsonPath, bad.path);
    EXPECT_THAT(result.errors.front().message, HasSubstr(bad.message));
    // Also holds when a good object comes first, as in the unknown type case: its valid Probe must
    // not be left behind.
    EXPECT_EQ(world().objectCount(), 0u);
    EXPECT_TRUE(journal().empty()) << "a failed load runs no hook";
}

// Each scene has one fault, so the first error is the one meant. Paths count from 0:
// /objects/1/components/0/type is the type of the first component of the second object. An
// override keeps its whole key, colon included, as one path step.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneDataErrors,
    ::testing::Values(
        BadData{
            "unknown type",
            R"({"objects": [{"components": [{"type": "Probe"}]}, {"components": [{"type": "Nope"}]}]})",
            "/objects/1/components/0/type", "unknown component type \"Nope\""},
        BadData{"unknown field", R"({"objects": [{"components": [{"type": "Probe", "sped": 1}]}]})",
                "/objects/0/components/0/sped", "unknown field \"sped\" of Probe"},
        BadData{"wrong value",
                R"({"objects": [{"components": [{"type": "Probe", "count": "x"}]}]})",
                "/objects/0/components/0/count", "expected a number"},
        BadData{"fraction for int",
                R"({"objects": [{"components": [{"type": "Probe", "count": 1.5}]}]})",
                "/objects/0/components/0/count", "whole number"},
        BadData{"unknown enum",
                R"({"objects": [{"components": [{"type": "Probe", "mode": "Warp"}]}]})",
                "/objects/0/components/0/mode", "unknown value \"Warp\""},
        BadData{"bad reference",
                R"({"objects": [{"components": [{"type": "Probe", "target": "/Nobody"}]}]})",
                "/objects/0/components/0/target", "no object at \"/Nobody\""},
        BadData{
            "reference to the wrong type",
            R"({"objects": [{"name": "Bare"}, {"components": [{"type": "Probe", "partner": "/Bare"}]}]})",
            "/objects/1/components/0/partner", "no component of that type"},
        BadData{"unknown template", R"({"objects": [{"template": "ghost"}]})",
                "/objects/0/template", "unknown template \"ghost\""},
        BadData{"template field",
                R"({"objects": [{"components": [{"type": "Probe", "spawn": "ghost"}]}]})",
                "/objects/0/components/0/spawn", "unknown template"},
        BadData{"bad override",
                R"({"objects": [{"template": "crate", "overrides": {"Nope:Probe": {}}}]})",
                "/objects/0/overrides/Nope:Probe", "no child \"Nope\""},
        BadData{"unknown tag", R"({"objects": [{"tag": "Boss"}]})", "/objects/0/tag",
                "unknown tag"},
        BadData{"unknown layer", R"({"objects": [{"layer": 40}]})", "/objects/0/layer",
                "unknown layer"},
        BadData{"unknown object key", R"({"objects": [{"colour": 1}]})", "/objects/0/colour",
                "unknown field \"colour\""},
        BadData{"no objects", R"({"name": "x"})", "/objects", "expected a list of objects"}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest allows letters, digits and underscores in these names, so "fraction for int"
        // becomes fraction_for_int. Two cases with the same `what` would clash.
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(SceneData, BrokenSceneFileFailsTheLoadAndKeepsTheCurrentScene) {
    ASSERT_TRUE(engine().scenes().loadNow("second"));
    // One fault each: a scene with a bad field, an index past the three in the build list, and a
    // name with no scene.
    EXPECT_FALSE(engine().scenes().requestLoad("broken"));
    EXPECT_FALSE(engine().scenes().requestLoad(17));
    EXPECT_FALSE(engine().scenes().requestLoad("missing"));
    // Logged before any frame runs, so requestLoad itself reads and checks the file.
    EXPECT_TRUE(Log::contains("broken.json: /objects/0/components/0/sped: unknown field"));
    frames();
    EXPECT_EQ(engine().scenes().activeName(), "second");
    EXPECT_NE(world().findObject("Only"), nullptr);
}

TEST_F(SceneData, MalformedJsonNamesTheFile) {
    const ScratchFolder dir;
    // The text stops with its brackets still open.
    writeBytes(dir / "bad.json", "{ \"objects\": [ {");
    const LoadResult result =
        SceneLoader(world(), engine().content()).loadSceneFile((dir / "bad.json").string());
    ASSERT_FALSE(result.ok);
    EXPECT_THAT(result.errorText(), HasSubstr("bad.json: /: malformed JSON"));
}

TEST_F(SceneData, BuildListByIndexAndName) {
    EXPECT_EQ(engine().scenes().sceneCount(), 3);
    // Indexes count from 0, so 1 is the second scene; loading by name has to update the index as
    // well.
    ASSERT_TRUE(engine().scenes().loadNow(1));
    EXPECT_EQ(engine().scenes().activeName(), "second");
    EXPECT_EQ(engine().scenes().activeBuildIndex(), 1);
    ASSERT_TRUE(engine().scenes().loadNow("first"));
    EXPECT_EQ(engine().scenes().activeBuildIndex(), 0);
}

TEST_F(SceneData, RecordsAreSharedAndReadOnce) {
    auto a = engine().content().record<ProbeSettings>("tuning");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gain, 9);
    // Compares pointers, not contents: the second request must give back the same record.
    EXPECT_EQ(engine().content().record<ProbeSettings>("tuning"), a);
    EXPECT_EQ(engine().content().record<ProbeSettings>("absent"), nullptr);
    EXPECT_TRUE(Log::contains("Missing record \"absent\""));
}

TEST_F(SceneData, StructsRoundTripThroughJsonByFieldName) {
    ProbeSettings s{5, {"x", "y"}};
    const Json j = FieldCodec<ProbeSettings>::write(s);
    // Keys are the names listed with BW_FIELD, and dump() without arguments writes no spaces.
    EXPECT_EQ(j.dump(), R"({"gain":5,"names":["x","y"]})");
    // Starts from gain 0 and no names, so the values checked below can only have come from the
    // JSON.
    ProbeSettings back;
    // read() leaves its errors in the context, so failed() has to be asked afterwards.
    LoadContext ctx(nullptr, "data.json");
    FieldCodec<ProbeSettings>::read(back, j, ctx);
    EXPECT_FALSE(ctx.failed());
    EXPECT_EQ(back.gain, 5);
    EXPECT_THAT(back.names, ElementsAre("x", "y"));
}

}  // namespace
}  // namespace bw::test
