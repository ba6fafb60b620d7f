#include "platform/core/QuotedText.h"

namespace tarn {

namespace {

// Control bytes and backslashes as JSON writes them in a string.
void AppendEscaped(std::string& out, char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto byte = static_cast<unsigned char>(c);
  switch (c) {
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      if (byte < 32 || byte == 127) {
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
      } else {
        out += c;
      }
  }
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"')
      out += "\\\"";
    else
      AppendEscaped(out, c);
  }
  return out + "\"";
}

void AppendPathSegment(std::string& path, std::string_view segment) {
  path += '/';
  for (const char c : segment) {
    if (c == '~')
      path += "~0";
    else if (c == '/')
      path += "~1";
    else
      AppendEscaped(path, c);
  }
}

}  // namespace tarn
