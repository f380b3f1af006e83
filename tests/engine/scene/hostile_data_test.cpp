/*
 * Feeds the scene loader and the JSON text reader data that is out of range, of the wrong kind,
 * too deep or too large, and checks how far the damage goes. Numbers that do not fit a field cost
 * just that field and a warning, while a bad name, malformed text, excess depth or an oversized
 * file fails the load with the place in the error. Scenes come in as Json values through load(),
 * which skips the text checks, or as scratch files through loadFile(), which meets them.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/content.h"
#include "engine/scene/json.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_loader.h"
#include "engine_fixture.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

using ::testing::HasSubstr;

// Balanced brackets: depth 2 with inner `1` gives `[[1]]`, and an empty inner leaves the innermost
// array empty.
std::string nested(int depth, const std::string& inner = "") {
    return std::string(size_t(depth), '[') + inner + std::string(size_t(depth), ']');
}

class HostileData : public EngineTest {
protected:
    // The file name given here is the prefix that warnings and errors carry in the checks below.
    LoadResult load(const Json& scene) {
        return SceneLoader(world(), engine().content()).loadScene(scene, "inline.json");
    }
    LoadResult loadFile(const std::filesystem::path& file) {
        return SceneLoader(world(), engine().content()).loadSceneFile(file);
    }
    // One object holding `fields` beside a Probe holding `probe`.
    static Json sceneWith(const std::string& fields, const std::string& probe) {
        // `fields` has to end in a comma and `probe` has to begin with one, unless empty. With `,
        // "speed": 1e39` as `probe` the component becomes `{"type": "Probe", "speed": 1e39}`.
        return Json::parse(R"({"objects": [{"name": "Thing", )" + fields +
                           R"("components": [{"type": "Probe")" + probe + "}]}]}");
    }
};

// A number past float's range would load as infinity (and data built in code may hold NaN or
// infinity) and reach the physics and the navmesh; the value is left out with a warning and the
// rest of the scene loads.
TEST_F(HostileData, NumbersThatAreNotFiniteKeepTheFieldsValue) {
    struct Case {
        Json scene;
        const char* warnedAt;
        std::function<bool(SceneObject&)> kept;
    };
    // Zero in all three, though the first case gives 2 and 3 for y and z: one bad element drops
    // the whole vector.
    const auto position = [](SceneObject& o) {
        return o.transform().localPosition() == glm::vec3(0);
    };
    const auto scale = [](SceneObject& o) { return o.transform().localScale() == glm::vec3(1); };
    const auto probe = [](SceneObject& o) -> Probe& { return *o.getComponent<Probe>(); };
    // JSON text has no way to write NaN or infinity, so a finite scene is parsed and one element
    // overwritten.
    Json nan = sceneWith(R"("transform": {"scale": [1, 1, 1]}, )", "");
    nan["objects"][0]["transform"]["scale"][1] = std::nan("");
    Json infinite = sceneWith(R"("transform": {"position": [0, 0, 0]}, )", "");
    infinite["objects"][0]["transform"]["position"][2] = -std::numeric_limits<double>::infinity();
    // Float ends near 3.4e38, so 1e39 and -3.5e38 are past it, though both fit a double. For the
    // int, 1e20 is far over and -2147483649 is one below the lowest value.
    const std::vector<Case> cases = {
        {sceneWith(R"("transform": {"position": [1e39, 2, 3]}, )", ""),
         "/objects/0/transform/position/0", position},
        {infinite, "/objects/0/transform/position/2", position},
        {sceneWith(R"("transform": {"rotation": [0, -1e300, 0]}, )", ""),
         "/objects/0/transform/rotation/1",
         [](SceneObject& o) { return o.transform().localRotation() == glm::quat(1, 0, 0, 0); }},
        {sceneWith(R"("transform": {"scale": 1e39}, )", ""), "/objects/0/transform/scale", scale},
        {nan, "/objects/0/transform/scale/1", scale},
        {sceneWith("", R"(, "speed": 1e39)"), "/objects/0/components/0/speed",
         [&](SceneObject& o) { return probe(o).speed == 0; }},
        {sceneWith("", R"(, "offset": [1, 2, -3.5e38])"), "/objects/0/components/0/offset/2",
         [&](SceneObject& o) { return probe(o).offset == glm::vec3(0); }},
        {sceneWith("", R"(, "count": 1e20)"), "/objects/0/components/0/count",
         [&](SceneObject& o) { return probe(o).count == 0; }},
        {sceneWith("", R"(, "count": -2147483649)"), "/objects/0/components/0/count",
         [&](SceneObject& o) { return probe(o).count == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warnedAt);
        // Otherwise a warning from an earlier case could satisfy this one's check.
        Log::clear();
        const LoadResult result = load(c.scene);
        ASSERT_TRUE(result.ok) << result.errorText();
        ASSERT_EQ(result.roots.size(), 1u);
        EXPECT_TRUE(c.kept(*result.roots[0]));
        // The closing colon pins the path's end, so a warning at scale/1 does not pass for one at
        // scale.
        EXPECT_TRUE(Log::contains(std::string("inline.json: ") + c.warnedAt + ": "));
    }
}

TEST_F(HostileData, TextNestedPastTheLimitIsRefusedBeforeParsing) {
    struct Case {
        std::string text;
        bool refused;
    };
    // The limit itself passes and one more level is refused; an object around a full-depth array
    // counts as that extra level. In the last text only the outer array is nesting: were the
    // escaped quote taken for the string's end, the second 200 brackets would count.
    const std::vector<Case> cases = {
        {nested(kMaxJsonNesting), false},
        {nested(kMaxJsonNesting + 1), true},
        {"{\"a\": " + nested(kMaxJsonNesting) + "}", true},
        // Brackets inside strings, escaped quotes included, are text.
        {"[\"" + nested(200) + "\\\"" + nested(200) + "\"]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        std::string error;
        const auto json = parseJsonText(c.text, error);
        EXPECT_EQ(!json.has_value(), c.refused);
        EXPECT_EQ(error.find("deep at line") != std::string::npos, c.refused) << error;
    }
}

// Found by the scene fuzz target: reading the name with value() threw on a name of another kind.
TEST_F(HostileData, ANameThatIsNotTextFailsTheLoad) {
    // Once on a plain object and once on a template instance, as both take a name.
    for (const char* object : {R"({"name": {"a": 1}})", R"({"template": "crate", "name": 7})"}) {
        SCOPED_TRACE(object);
        const LoadResult result =
            load(Json::parse(std::string(R"({"objects": [)") + object + "]}"));
        ASSERT_FALSE(result.ok);
        EXPECT_THAT(result.errorText(), HasSubstr("inline.json: /objects/0/name: expected a name"));
    }
}

// The JSON library throws out_of_range, not a parse error, for a number past a double's range.
TEST_F(HostileData, ANumberPastADoubleIsMalformedJson) {
    const ScratchFolder dir;
    writeBytes(dir / "huge_number.json",
               R"({"objects": [{"transform": {"position": [1e999, 0, 0]}}]})");
    const LoadResult result = loadFile(dir / "huge_number.json");
    ASSERT_FALSE(result.ok);
    EXPECT_THAT(result.errorText(), HasSubstr("huge_number.json: /: malformed JSON: "));
    EXPECT_THAT(result.errorText(), HasSubstr("number overflow parsing '1e999'"));
}

TEST_F(HostileData, ADeeplyNestedSceneFileFailsItsLoadWithItsPlace) {
    const ScratchFolder dir;
    writeBytes(dir / "deep.json", "{\"objects\":\n" + nested(200000) + "}");
    const LoadResult result = loadFile(dir / "deep.json");
    ASSERT_FALSE(result.ok);
    EXPECT_THAT(result.errorText(),
                HasSubstr("deep.json: /: nests arrays and objects more than 64 deep at line 2"));
}

// Scene data built in code skips the parser's limit; the loader bounds its own recursion.
TEST_F(HostileData, ObjectsNestedPastTheLimitFailTheLoad) {
    // 60 wraps make 61 objects with the leaf, inside the limit of 64. Their JSON is 123 levels
    // deep, so the loader is counting objects here, not brackets.
    for (const int depth : {60, 20000}) {
        SCOPED_TRACE(depth);
        Json object = {{"name", "Leaf"}};
        // Moved, never copied: a copy of deep data recurses as deep.
        for (int i = 0; i < depth; ++i) {
            Json parent = {{"children", Json::array()}};
            parent["children"].push_back(std::move(object));
            object = std::move(parent);
        }
        Json scene = {{"objects", Json::array()}};
        scene["objects"].push_back(std::move(object));
        const LoadResult result = load(scene);
        EXPECT_EQ(result.ok, depth == 60);
        if (depth != 60) {
            EXPECT_THAT(result.errorText(), HasSubstr("objects nest more than 64 deep"));
        }
    }
}

TEST_F(HostileData, AContentFilePastTheSizeLimitIsRefusedUnread) {
    const ScratchFolder dir;
    const auto file = dir / "huge.json";
    writeBytes(file, "{}");
    // Sparse: the size is there without writing the bytes.
    std::filesystem::resize_file(file, kMaxContentFileBytes + 1);
    // The limit is 16 MiB, so one byte more is 16777217.
    const LoadResult result = loadFile(file);
    ASSERT_FALSE(result.ok);
    EXPECT_THAT(result.errorText(),
                HasSubstr("huge.json: /: is 16777217 bytes, over the 16777216 bytes a content file "
                          "may hold; not read"));
}

}  // namespace
}  // namespace bw::test
