/*
 * Checks that the field readers hand back a fallback when a value is absent or of another kind, or
 * when the node itself is no object or array.
 */
#include "engine/scene/json_fields.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace bw {
namespace {

// Damaged data reads as the fallback instead of throwing out of the caller.
TEST(JsonFields, FieldsOfTheWrongKindReadAsTheFallback) {
    const Json node =
        Json::parse(R"({"kind": "box", "radius": 0.5, "type": 7, "size": [1, "x", 3]})");
    EXPECT_EQ(textField(node, "kind"), "box");
    EXPECT_EQ(textField(node, "type"), "");
    EXPECT_EQ(textField(node, "missing"), "");
    EXPECT_FLOAT_EQ(numberField(node, "radius"), 0.5f);
    EXPECT_FLOAT_EQ(numberField(node, "kind", 2), 2);
    EXPECT_FLOAT_EQ(numberAt(node["size"], 0), 1);
    // Index 1 holds text and index 9 is past the end; both give the caller's -1.
    EXPECT_FLOAT_EQ(numberAt(node["size"], 1, -1), -1);
    EXPECT_FLOAT_EQ(numberAt(node["size"], 9, -1), -1);
    // An array is the wrong kind for the named fields, and index 5 is past its two elements.
    for (const char* notAnObject : {"[1, 2]", "3", "\"text\"", "null"}) {
        const Json other = Json::parse(notAnObject);
        EXPECT_EQ(textField(other, "kind"), "") << notAnObject;
        EXPECT_FLOAT_EQ(numberField(other, "radius", 4), 4) << notAnObject;
        EXPECT_FLOAT_EQ(numberAt(other, 5, 4), 4) << notAnObject;
    }
}

}  // namespace
}  // namespace bw
