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

}  // namespace
}  // namespace tarn::test
