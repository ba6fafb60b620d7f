#include "platform/core/QuotedText.h"

#include <gtest/gtest.h>

namespace tarn::test {
namespace {

TEST(QuotedTextTest, ControlBytesQuotesAndBackslashesAreEscapedOtherBytesKept) {
  const struct {
    std::string text;
    const char* quoted;
  } cases[] = {
      {"two", R"("two")"},
      {"", R"("")"},
      {std::string("3\0x", 3), R"("3\u0000x")"},
      {"a\tb\r\n\x1b\x7f", R"("a\tb\r\n\u001b\u007f")"},
      {"say \"hi\" \\", R"("say \"hi\" \\")"},
      {"Fels\xc3\xa4ule \xff", "\"Fels\xc3\xa4ule \xff\""},
  };
  for (const auto& c : cases) EXPECT_EQ(Quoted(c.text), c.quoted);
}

// What the system names (a file's path) may hold any byte: control bytes are escaped as
// Quoted escapes them, bytes that are no UTF-8 as \xNN, and UTF-8 is kept.
TEST(QuotedTextTest, EscapedTextIsOneLineOfUtf8) {
  const struct {
    std::string text;
    const char* escaped;
  } cases[] = {
      {"scenes/S.json", "scenes/S.json"},
      {std::string("a\nb\0c\\\"", 7), R"(a\nb\u0000c\\")"},
      {"Fels\xc3\xa4ule \xe2\x82\xac \xf0\x9f\x8e\xae",
       "Fels\xc3\xa4ule \xe2\x82\xac \xf0\x9f\x8e\xae"},
      {"\xff\xc3(\xe2\x82", R"(\xff\xc3(\xe2\x82)"},
      // Overlong forms and surrogates are no UTF-8 either.
      {"\xc0\xaf\xed\xa0\x80", R"(\xc0\xaf\xed\xa0\x80)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Escaped(c.text), c.escaped);
}

// A path segment reads back as one JSON Pointer segment: "~" and "/" as "~0" and "~1"
// (so "~1" in a key is not a "/"), control bytes and backslashes as Quoted writes them.
TEST(QuotedTextTest, PathSegmentsAreEscapedAsInAJsonPointer) {
  const struct {
    std::string segment;
    const char* path;
  } cases[] = {
      {"speed", "/base/speed"}, {"", "/base/"},
      {"a/b", "/base/a~1b"},    {"~1", "/base/~01"},
      {"~/~", "/base/~0~1~0"},  {std::string("x\0\n\\\"", 5), R"(/base/x\u0000\n\\")"},
  };
  for (const auto& c : cases) {
    std::string path = "/base";
    AppendPathSegment(path, c.segment);
    EXPECT_EQ(path, c.path);
  }
}

}  // namespace
}  // namespace tarn::test
