/*
 * Checks that a type described in a BW_REFLECT block can be looked up, read from JSON, written
 * back and operated on through its registered names. The tests fetch the shared registry's entry
 * for one small struct, then apply it to a local instance, so no state passes between them.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/scene/field_serializer.h"
#include "engine/scene/type_builder.h"

namespace bw::test {
namespace {

using ::testing::ElementsAre;

// Registered with both forms: members named once, and a field whose data name is not its member's.
struct ScoreSheet {
    int points = 0;
    std::string owner;
    // Left out of the registration, so it must not show up in the field list or the JSON; it
    // counts the calls that reach reset.
    int resets = 0;
    void addPoints(int amount) { points += amount; }
    void reset() {
        points = 0;
        ++resets;
    }
};

BW_REFLECT(ScoreSheet) {
    BW_FIELD(points);
    type.field("playerName", &ScoreSheet::owner);
    BW_OPERATION(addPoints);
    BW_OPERATION(reset);
}

TEST(TypeBuilder, FieldsAreKnownByTheirDataNamesInOrder) {
    const TypeInfo* type = TypeRegistry::instance().find<ScoreSheet>();
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const FieldInfo& f : type->fields) names.push_back(f.name);
    // The order is that of registration, and the serialized text below relies on it too.
    EXPECT_THAT(names, ElementsAre("points", "playerName"));
    EXPECT_EQ(type->field("owner"), nullptr) << "a written name replaces the member's";

    ScoreSheet sheet;
    ASSERT_TRUE(deserializeFields(R"({"points": 7, "playerName": "Ada"})", sheet, "sheet.json"));
    EXPECT_EQ(sheet.points, 7);
    EXPECT_EQ(sheet.owner, "Ada");
    EXPECT_EQ(serializeFields(sheet), R"({"points":7,"playerName":"Ada"})");
}

TEST(TypeBuilder, OperationsAreCalledByTheirMemberNames) {
    const TypeInfo* type = TypeRegistry::instance().find<ScoreSheet>();
    ASSERT_NE(type, nullptr);
    const OperationInfo* addPoints = type->operation("addPoints");
    const OperationInfo* reset = type->operation("reset");
    ASSERT_NE(addPoints, nullptr);
    ASSERT_NE(reset, nullptr);

    ScoreSheet sheet;
    addPoints->call(&sheet, 5);
    // Two calls with different arguments, 5 then 3, must add up to 8, so a call that dropped or
    // repeated an argument would show.
    addPoints->call(&sheet, 3);
    EXPECT_EQ(sheet.points, 8) << "the argument reaches the method";
    // An operation without parameters still takes an argument slot, filled here with an empty
    // value.
    reset->call(&sheet, {});
    EXPECT_EQ(sheet.points, 0);
    EXPECT_EQ(sheet.resets, 1);
}

}  // namespace
}  // namespace bw::test
