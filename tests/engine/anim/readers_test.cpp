/*
 * Feeds short JSON texts to the clip, controller and character readers and checks what they report
 * or return. The readers put their problems into the LoadContext they are given, so each test
 * calls one and then looks at the context. The bad inputs are table rows of one shared type, run
 * by three parameterised suites that compare the first error only. A row's intended mistake
 * therefore has to be the first one its reader comes across.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/anim/internal/animation_readers.h"

namespace bw::test {
namespace {

// The path must match in full, while the message need only contain the given part, so the wording
// can change around it. The pointers refer to string literals, which outlive the tests.
struct BadData {
    const char* name;
    const char* json;
    const char* path;     // JSON path of the first problem
    const char* message;  // part of its message
};

// Text for failure output. Handles the empty list itself, because front() on an empty vector is
// undefined.
std::string firstError(const LoadContext& ctx) {
    return ctx.errors().empty()
               ? "(none)"
               : ctx.errors().front().jsonPath + " " + ctx.errors().front().message;
}

// GoogleTest accepts only letters, digits and underscores in these names, so "keys out of order"
// becomes "keys_out_of_order". Two rows of one suite must not differ in punctuation alone, or
// their names would clash.
std::string caseName(const ::testing::TestParamInfo<BadData>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class ClipReaderTest : public ::testing::TestWithParam<BadData> {};

TEST_P(ClipReaderTest, ReportsWhereTheClipIsWrong) {
    LoadContext ctx(nullptr, "clip.json");
    readClip(Json::parse(GetParam().json), "test/clip", ctx);
    // Has to stop the test here, since the checks below take the front of the error list.
    ASSERT_TRUE(ctx.failed()) << GetParam().name;
    EXPECT_EQ(ctx.errors().front().jsonPath, GetParam().path) << firstError(ctx);
    EXPECT_NE(ctx.errors().front().message.find(GetParam().message), std::string::npos)
        << firstError(ctx);
}

// Indices in the paths count from 0, so "/tracks/0/position/1" is the second key, at 0.2 after one
// at 0.5. When something is missing or two settings clash, the path names the element holding
// them: "/events/0" for an event without a call. In the length row 0.5 is too short because a key
// stands at 1.
INSTANTIATE_TEST_SUITE_P(
    Clips, ClipReaderTest,
    ::testing::Values(
        BadData{"typo", R"({"lop": true})", "/lop", "unknown setting"},
        BadData{"keys out of order",
                R"({"tracks": [{"position": [[0.5, [0,0,0]], [0.2, [1,0,0]]]}]})",
                "/tracks/0/position/1", "time order"},
        BadData{"two properties",
                R"({"tracks": [{"position": [[0, [0,0,0]]], "scale": [[0, 1]]}]})", "/tracks/0",
                "one of"},
        BadData{"rotation of two numbers", R"({"tracks": [{"rotation": [[0, [0,0]]]}]})",
                "/tracks/0/rotation", "3 numbers"},
        BadData{"mixed widths", R"({"tracks": [{"field": "fill", "keys": [[0, 1], [1, [1,2]]]}]})",
                "/tracks/0/keys/1", "same 1 to 4"},
        BadData{"active as a number", R"({"tracks": [{"active": [[0, 1]]}]})", "/tracks/0/active",
                "true or false"},
        BadData{"event without a call", R"({"events": [{"time": 0.2}]})", "/events/0", "call"},
        BadData{"length before the last key",
                R"({"length": 0.5, "tracks": [{"scale": [[0, 1], [1, 2]]}]})", "/length",
                "shorter"}),
    caseName);

TEST(ClipReader, ReadsTracksEventsAndLength) {
    LoadContext ctx(nullptr, "clip.json");
    // Covers in one clip what the reader has to work out: no length is given, the events are out
    // of order, a scale is a single number and colours are strings.
    const AnimationClip clip = readClip(Json::parse(R"({
        "loop": true,
        "tracks": [
          {"path": "Hips", "position": [[0, [0, 1, 0]], [0.8, [0, 1, 0]]]},
          {"scale": [[0, 1], [0.4, 1.2]], "relative": true},
          {"path": "Icon", "field": "colour", "keys": [[0, "#ff0000"], [0.2, "#00ff00"]]}
        ],
        "events": [{"time": 0.6, "call": "B"}, {"time": 0.3, "call": "A", "arg": "x"}]
    })"),
                                        "ninja/WALK", ctx);
    ASSERT_FALSE(ctx.failed()) << firstError(ctx);
    EXPECT_TRUE(clip.loop);
    // The latest key of all tracks decides: 0.8 in the first, against 0.4 and 0.2 in the others.
    EXPECT_FLOAT_EQ(clip.length, 0.8f);  // the last key
    ASSERT_EQ(clip.tracks.size(), 3u);
    // A scale written as one number keeps a width of 1 and is not widened to three.
    EXPECT_EQ(clip.tracks[1].width, 1);
    EXPECT_TRUE(clip.tracks[1].relative);
    EXPECT_EQ(clip.tracks[2].property, TrackProperty::Field);
    // A colour string turns into four numbers. The second key is "#00ff00", so its green is 1.
    EXPECT_EQ(clip.tracks[2].width, 4);
    EXPECT_FLOAT_EQ(clip.tracks[2].keys[1].value.g, 1.0f);
    ASSERT_EQ(clip.events.size(), 2u);
    // Written as B at 0.6 and then A at 0.3, so finding A first shows that they were sorted.
    EXPECT_EQ(clip.events[0].operation, "A");  // in time order
    EXPECT_EQ(std::get<std::string>(clip.events[0].arg), "x");
}

class ControllerReaderTest : public ::testing::TestWithParam<BadData> {};

TEST_P(ControllerReaderTest, ReportsWhereTheControllerIsWrong) {
    // The only clip the lookup below knows. For other names it returns null, which is how the
    // reader finds out that a clip does not exist.
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "c/one";
    LoadContext ctx(nullptr, "controller.json");
    readController(
        Json::parse(GetParam().json), "test",
        [&](const std::string& name) { return name == "c/one" ? clip : nullptr; }, ctx);
    ASSERT_TRUE(ctx.failed()) << GetParam().name;
    EXPECT_EQ(ctx.errors().front().jsonPath, GetParam().path) << firstError(ctx);
    EXPECT_NE(ctx.errors().front().message.find(GetParam().message), std::string::npos)
        << firstError(ctx);
}

// Each row declares just enough for the rest of it to be valid, such as the parameter a condition
// names, so that its one mistake comes first. The falling thresholds go 1 then 0 and are reported
// at the second entry. The transition from A to A has neither an exit time nor conditions, so it
// has nothing to wait for.
INSTANTIATE_TEST_SUITE_P(
    Controllers, ControllerReaderTest,
    ::testing::Values(
        BadData{"unknown clip", R"({"states": {"A": {"clip": "c/two"}}})", "/states/A/clip",
                "unknown clip"},
        BadData{
            "blend on a bool",
            R"({"parameters": {"b": "bool"}, "states": {"A": {"blend": "b", "clips": [["c/one", 0]]}}})",
            "/states/A/blend", "float parameter"},
        BadData{
            "thresholds falling",
            R"({"parameters": {"f": "float"}, "states": {"A": {"blend": "f", "clips": [["c/one", 1], ["c/one", 0]]}}})",
            "/states/A/clips/1", "rise"},
        BadData{
            "unknown state",
            R"({"states": {"A": {"clip": "c/one"}}, "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
            "/transitions/0/to", "unknown state"},
        BadData{
            "unknown parameter",
            R"({"states": {"A": {"clip": "c/one"}}, "transitions": [{"from": "*", "to": "A", "when": [["go"]]}]})",
            "/transitions/0/when/0", "unknown parameter"},
        BadData{
            "float without operator",
            R"({"parameters": {"f": "float"}, "states": {"A": {"clip": "c/one"}}, "transitions": [{"from": "*", "to": "A", "when": [["f"]]}]})",
            "/transitions/0/when/0", "operator"},
        BadData{
            "float compared for equality",
            R"({"parameters": {"f": "float"}, "states": {"A": {"clip": "c/one"}}, "transitions": [{"from": "*", "to": "A", "when": [["f", "==", 1]]}]})",
            "/transitions/0/when/0", "whole numbers"},
        BadData{
            "transition that never waits",
            R"({"states": {"A": {"clip": "c/one"}}, "transitions": [{"from": "A", "to": "A"}]})",
            "/transitions/0", "conditions"},
        BadData{"bad parameter type",
                R"({"parameters": {"x": "string"}, "states": {"A": {"clip": "c/one"}}})",
                "/parameters/x", "unknown value"}),
    caseName);

class CharacterReaderTest : public ::testing::TestWithParam<BadData> {};

// Unlike the controller reader, this one needs no lookup: bones, parts and palette all come from
// the same text.
TEST_P(CharacterReaderTest, ReportsWhereTheCharacterIsWrong) {
    LoadContext ctx(nullptr, "character.json");
    readCharacter(Json::parse(GetParam().json), "test", ctx);
    ASSERT_TRUE(ctx.failed()) << GetParam().name;
    EXPECT_EQ(ctx.errors().front().jsonPath, GetParam().path) << firstError(ctx);
    EXPECT_NE(ctx.errors().front().message.find(GetParam().message), std::string::npos)
        << firstError(ctx);
}

// Bones must follow their parents, so A at index 0 fails for naming B, which comes after it. A
// repeated name is reported at the second bone. The bending part gives no shape and so does not
// count as a capsule. The flat capsule has both ends at [0,1,0], which leaves it without length or
// direction.
INSTANTIATE_TEST_SUITE_P(
    Characters, CharacterReaderTest,
    ::testing::Values(
        BadData{"no bones", R"({})", "/", "at least one bone"},
        BadData{"parent listed later",
                R"({"bones": [{"name": "A", "parent": "B"}, {"name": "B"}]})", "/bones/0/parent",
                "listed before"},
        BadData{"same name twice", R"({"bones": [{"name": "A"}, {"name": "A"}]})", "/bones/1",
                "name of its own"},
        BadData{
            "unknown palette colour",
            R"({"bones": [{"name": "A"}], "parts": [{"name": "P", "bone": "A", "colour": "skin"}]})",
            "/parts/0/colour", "palette"},
        BadData{
            "bending sphere",
            R"({"bones": [{"name": "A"}, {"name": "B", "parent": "A"}], "parts": [{"name": "P", "bone": "A", "blendTo": "B"}]})",
            "/parts/0", "only capsules"},
        BadData{
            "flat capsule",
            R"({"bones": [{"name": "A"}], "parts": [{"name": "P", "bone": "A", "shape": "capsule", "from": [0,1,0], "to": [0,1,0]}]})",
            "/parts/0", "distinct ends"}),
    caseName);

}  // namespace
}  // namespace bw::test
