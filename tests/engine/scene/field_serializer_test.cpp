/*
 * Checks that a plain settings struct goes to compact JSON and back, and how unknown fields,
 * absent fields and bad input are treated.
 */
#include <gmock/gmock.h>

#include "engine/scene/field_serializer.h"
#include "probe.h"

namespace bw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(FieldSerializer, WritesFieldsByNameInDeclarationOrderWithoutWhitespace) {
    const ProbeSettings s{5, {"x", "y"}};
    EXPECT_EQ(serializeFields(s), R"({"gain":5,"names":["x","y"]})");
}

TEST(FieldSerializer, ReadsBackAndToleratesOtherVersions) {
    ProbeSettings s{1, {"kept"}};
    // The unknown field "retired" is skipped without making the read fail.
    ASSERT_TRUE(deserializeFields(R"({"gain":7,"retired":true})", s, "save.json"));
    EXPECT_EQ(s.gain, 7);
    EXPECT_THAT(s.names, ElementsAre("kept")) << "a field the file lacks keeps its value";
}

TEST(FieldSerializer, ReportsMalformedTextAndWrongValues) {
    ProbeSettings s;
    std::vector<LoadError> errors;
    EXPECT_FALSE(deserializeFields("{\"gain\":", s, "save.json", &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].text(), HasSubstr("save.json: /: malformed JSON"));
    EXPECT_FALSE(deserializeFields(R"({"gain":"lots"})", s, "save.json", &errors));
    // The list still held the error from the first call, so index 0 shows that each call starts it
    // afresh.
    EXPECT_EQ(errors[0].jsonPath, "/gain");
}

}  // namespace
}  // namespace bw::test
