/*
 * Makes text printable by escaping control bytes and backslashes through one shared helper.
 * Escaped also checks UTF-8 and writes stray bytes as \x and two hex digits, while Quoted and
 * AppendPathSegment pass bytes from 128 up unchanged.
 */
#include "platform/core/QuotedText.h"

namespace tarn {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Control bytes and backslashes as JSON writes them in a string.
void AppendEscaped(std::string& out, char c) {
  // Where char is signed, bytes from 128 up are negative and would pass for control bytes without
  // this cast.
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

// The length of the UTF-8 sequence at the start of `text`, or 0 when none starts there.
size_t Utf8Length(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // The text must not be empty; the loop in Escaped ensures that.
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length;
  // These bounds apply to the second byte only; later ones always use 0x80 to 0xBF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // Neither overlong forms nor the surrogates' code points.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    // Keeps code points at or below U+10FFFF.
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string Escaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8Length(text.substr(i));
    // Only one byte is consumed, so decoding resumes at the next: E2 41 gives \xe2 and then A.
    if (length == 0) {
      const auto byte = static_cast<unsigned char>(text[i++]);
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else if (length == 1) {
      AppendEscaped(out, text[i++]);
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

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
    // The tilde is escaped as well, so that a/b (a~1b) and a literal a~1b (a~01b) stay distinct.
    if (c == '~')
      path += "~0";
    else if (c == '/')
      path += "~1";
    else
      AppendEscaped(path, c);
  }
}

}  // namespace tarn
