/*
 * Runs JsonReader::Parse over literal texts and compares its return value, the value it builds and
 * the problems it reports. The first test is driven by a table: each ReadCase holds a text, the
 * expected return value and the exact problems, which Lines flattens to strings for comparison.
 * Repeat and Nested build the texts and paths that are too long to write out. The second test
 * takes nlohmann's own parse of the same text as the expected value.
 */
#include "platform/content/JsonReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarn::test {
namespace {

std::string Repeat(const std::string& part, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += part;
  return out;
}

// Nothing goes between the innermost pair: Nested(2) is "[[]]". With an object opener the
// innermost key has no value, so such a text only suits a case that stops at the depth limit
// before reaching it.
std::string Nested(size_t levels, const std::string& open = "[", const std::string& close = "]") {
  return Repeat(open, levels) + Repeat(close, levels);
}

struct ReadCase {
  const char* name;
  std::string text;
  // Does not follow from problems being empty: duplicate keys are reported and the result is still
  // true.
  bool whole;                         // the document is read to its end
  std::vector<std::string> problems;  // "PATH: message"
};

// Keeps the reported order, so comparing the result also pins the order and number of problems. A
// problem at the root has an empty path and comes out as ": message".
std::vector<std::string> Lines(const ProblemList& problems) {
  std::vector<std::string> out;
  for (const Problem& p : problems) {
    EXPECT_EQ(p.file, "f.json");
    out.push_back(p.path + ": " + p.message);
  }
  return out;
}

TEST(JsonReaderTest, EveryFaultOfTheTextIsAProblemWithItsPlace) {
  // Texts with a NUL pass an explicit length, since a std::string built from a bare literal ends
  // at the first NUL. Columns count from 1: the first whole document is 15 characters long, so the
  // NUL after it is at column 16. In the deep object case each opener is 6 characters, so level
  // 257 starts at column 256 * 6 + 1 = 1537.
  const ReadCase cases[] = {
      {"a syntax error",
       "{\n  \"a\": 1,,\n}",
       false,
       {": invalid JSON: parse error at line 2, column 10: syntax error while parsing object key - "
        "unexpected ','; expected string literal"}},
      {"a number beyond double range",
       "{\"a\": [1,\n  1e400]}",
       false,
       {": invalid JSON: number overflow parsing '1e400' at line 2, column 3"}},
      {"a negative one",
       "-1e400",
       false,
       {": invalid JSON: number overflow parsing '-1e400' at line 1, column 1"}},
      // The bytes it echoes are escaped where they are no UTF-8, so the message is text.
      {"half a byte order mark",
       "\xef\xbb{}",
       false,
       {": invalid JSON: parse error at line 1, column 3: syntax error while parsing value - "
        "invalid BOM; must be 0xEF 0xBB 0xBF if given; last read: '\\xef\\xbb{'"}},
      {"nothing at all",
       "",
       false,
       {": invalid JSON: parse error at line 1, column 1: syntax error while parsing value - "
        "unexpected end of input; expected '[', '{', or a literal"}},
      // The parser would take a NUL for the end of the text and leave the rest unread.
      {"a NUL after a whole document",
       std::string("{\"objects\": []}\0{\"objects\": [{\"bogus\": 1}]}", 43),
       false,
       {": invalid JSON: a NUL byte at line 1, column 16"}},
      {"only NULs",
       std::string(3, '\0'),
       false,
       {": invalid JSON: a NUL byte at line 1, column 1"}},
      {"a NUL inside a list",
       std::string("[1,\n \0 2]", 9),
       false,
       {": invalid JSON: a NUL byte at line 2, column 2"}},
      {"a NUL inside a string",
       std::string("[\"a\0\"]", 6),
       false,
       {": invalid JSON: a NUL byte at line 1, column 4"}},
      {"a syntax error before a NUL",
       std::string("{\"a\" 1}\0", 8),
       false,
       {": invalid JSON: parse error at line 1, column 6: syntax error while parsing object "
        "separator - unexpected number literal; expected ':'"}},
      {"lists at the depth limit", Nested(JsonReader::kMaxDepth), true, {}},
      // The path names the value that is one level too deep.
      {"one list deeper",
       Nested(JsonReader::kMaxDepth + 1),
       false,
       {Repeat("/0", JsonReader::kMaxDepth) +
        ": lists and objects nest more than 256 levels deep at line 1, column 257"}},
      {"objects nested far too deep",
       Nested(15000, "{\"k\": ", "}"),
       false,
       {Repeat("/k", JsonReader::kMaxDepth) +
        ": lists and objects nest more than 256 levels deep at line 1, column 1537"}},
      {"duplicate keys, every one, at every level",
       "{\"a\": 1, \"b\": [{\"x\": 1,\n \"x\": 2, \"x\": 3}], \"a\": {\"a\": 4}}",
       true,
       {"/b/0/x: duplicate key \"x\" at line 2, column 2",
        "/b/0/x: duplicate key \"x\" at line 2, column 10",
        "/a: duplicate key \"a\" at line 2, column 20"}},
      {"a duplicate key with escapes",
       R"({"q\"\\": 1, "q\"\\": 2})",
       true,
       {R"(/q"\\: duplicate key "q\"\\" at line 1, column 14)"}},
      // The path is a JSON Pointer: "/" and "~" in a key are escaped, and so are control bytes.
      {"a duplicate key with a slash, a tilde and a control byte",
       R"({"x": {"a/b~c\u0001": 1, "a/b~c\u0001": 2}})",
       true,
       {R"(/x/a~1b~0c\u0001: duplicate key "a/b~c\u0001" at line 1, column 26)"}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Json out;
    ProblemList problems;
    EXPECT_EQ(JsonReader::Parse(c.text, "f.json", out, problems), c.whole);
    EXPECT_EQ(Lines(problems), c.problems);
  }
}

TEST(JsonReaderTest, ReadsWhatNlohmannReadsAndKeepsTheLastOfDuplicateKeys) {
  const std::string text = R"({"null": null, "t": true, "f": false, "i": -7,
    "u": 18446744073709551615, "d": 2.5e-3, "s": "caf\u00e9 \"q\"", "e": [], "o": {},
    "list": [1, [2, {"deep": ["x"]}], "y"], "dup": 1, "dup": [2]})";
  Json out;
  ProblemList problems;
  ASSERT_TRUE(JsonReader::Parse(text, "f.json", out, problems));
  ASSERT_EQ(problems.size(), 1u);
  Json expected = Json::parse(text);
  EXPECT_EQ(out, expected);
  // The comparison above matches numbers by value across number types, so the type needs its own
  // check: 2^64 - 1 fits an unsigned 64-bit integer but is rounded in a double.
  EXPECT_TRUE(out["u"].is_number_unsigned());
  EXPECT_EQ(out["dup"], Json::array({2}));
}

}  // namespace
}  // namespace tarn::test
