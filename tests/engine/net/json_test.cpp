// Reading remote JSON of any shape without exceptions escaping.
#include <gtest/gtest.h>

#include "engine/net/json.h"

namespace engine {
namespace {

// Checks that ParseJson reports malformed text through `error` with no value, and that the
// dotted-path readers give a result only when the whole path exists and the type fits. The second
// test parses one document and reads it in several ways, asserting the parse first because the
// value is dereferenced straight after.
TEST(Json, MalformedTextGivesAMessageNotAnException) {
  for (const char* text : {"", "{", "{\"legal\": }", "[1, 2", "nul"}) {
    SCOPED_TRACE(text);
    JsonParse parsed = ParseJson(text);
    EXPECT_FALSE(parsed.value);
    EXPECT_FALSE(parsed.error.empty());
  }
}

TEST(Json, TypedPathReadsRejectWrongShapes) {
  JsonParse parsed = ParseJson(R"({"legal": {"touUpdate": 1700000000, "privacyUrl": "http://x/p",
      "ratio": 0.5, "on": true, "nested": {"deep": 3}}, "list": [1], "legalText": "x"})");
  ASSERT_TRUE(parsed.value) << parsed.error;
  const auto& doc = *parsed.value;
  EXPECT_EQ(JsonInt(doc, "legal.touUpdate"), 1700000000);
  EXPECT_EQ(JsonInt(doc, "legal.nested.deep"), 3);
  EXPECT_EQ(JsonString(doc, "legal.privacyUrl"), "http://x/p");
  EXPECT_EQ(JsonNumber(doc, "legal.ratio"), 0.5);
  // Whole numbers also read as plain numbers, while the reverse fails below: 0.5 is no integer.
  EXPECT_EQ(JsonNumber(doc, "legal.touUpdate"), 1700000000.0);
  EXPECT_EQ(JsonBool(doc, "legal.on"), true);
  // Wrong type, missing member, stepping into a non-object.
  EXPECT_FALSE(JsonInt(doc, "legal.ratio"));
  EXPECT_FALSE(JsonInt(doc, "legal.privacyUrl"));
  EXPECT_FALSE(JsonString(doc, "legal.touUpdate"));
  EXPECT_FALSE(JsonInt(doc, "legal.missing"));
  EXPECT_FALSE(JsonInt(doc, "legalText.touUpdate"));
  // Path segments name object members only, so "0" does not index into the array.
  EXPECT_FALSE(JsonInt(doc, "list.0"));
}

}  // namespace
}  // namespace engine
