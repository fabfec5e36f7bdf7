/*
 * Compares parseJson with the library's own parser: valid text must give the same document in the
 * same key order, while malformed or too deeply nested text gives nullopt.
 */
#include <gtest/gtest.h>

#include "base/json.h"

namespace {

// Keys count down while values count up, so insertion order is not sorted order: three keys give
// k3:0, k2:1, k1:2. With repeatFirst, k3 comes again at the end with another value, to test
// duplicates.
std::string largeObject(int keys, bool repeatFirst) {
  std::string text = "{";
  for (int i = 0; i < keys; ++i)
    text += (i ? "," : "") + ("\"k" + std::to_string(keys - i) + "\":" + std::to_string(i));
  if (repeatFirst) text += ",\"k" + std::to_string(keys) + "\":\"last\"";
  return text + "}";
}

TEST(ParseJson, BuildsTheSameDocumentAsTheLibrary) {
  for (const std::string& text :
       {std::string(R"({"b":1,"a":[true,null,2.5,-3,"s",{"x":{}}],"c":{"d":[[]]}})"),
        std::string(R"([18446744073709551615,-9223372036854775808,9007199254740993])"),
        std::string(R"("just text")"), std::string("42"), std::string(R"({"a":1,"b":2,"a":3})"),
        largeObject(3, true), largeObject(100, false), largeObject(100, true)}) {
    const std::optional<Json> parsed = parseJson(text);
    ASSERT_TRUE(parsed) << text;
    const Json expected = Json::parse(text);
    EXPECT_EQ(*parsed, expected) << text;
    // Dumps are compared as well, because they show the order in which the keys are stored.
    EXPECT_EQ(parsed->dump(), expected.dump()) << text;  // same key order
  }
}

TEST(ParseJson, RejectsWhatIsNotJson) {
  for (const char* text : {"", "{", R"({"a":})", "[1,2", "{} trailing", "nul", R"({"a" 1})"})
    EXPECT_EQ(parseJson(text), std::nullopt) << text;
}

std::string nested(size_t depth, const char* innermost = "") {
  return std::string(depth, '[') + innermost + std::string(depth, ']');
}

TEST(ParseJson, ReadsNestingUpToTheCapAndNoDeeper) {
  EXPECT_TRUE(parseJson(nested(kJsonMaxDepth, "1")));
  EXPECT_EQ(parseJson(nested(kJsonMaxDepth + 1)), std::nullopt);
  // The object adds one level to arrays that would just pass alone, so objects must count towards
  // the cap too.
  EXPECT_EQ(parseJson(R"({"a":)" + nested(kJsonMaxDepth) + "}"), std::nullopt);
  // A panel answer of this shape once overflowed the stack when the parsed value was copied.
  EXPECT_EQ(parseJson(nested(100'000)), std::nullopt);
}

}  // namespace
