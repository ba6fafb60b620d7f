#pragma once
// QuotedText: a piece of a file's text in double quotes, for messages that echo what was
// read. Control bytes, quotes and backslashes are escaped as in JSON (a NUL reads \u0000),
// so a message stays one readable line whatever the file held.

#include <string>
#include <string_view>

namespace tarn {

/// "\"text\"", with `"` `\` and bytes below 32 or 127 escaped; other bytes are kept.
std::string Quoted(std::string_view text);

/// `text` unquoted, with bytes below 32 or 127 and backslashes escaped as Quoted does and
/// each byte that is no part of valid UTF-8 written as \xNN: for names read from the
/// system (a file's path) and messages of libraries that echo the bytes they read.
std::string Escaped(std::string_view text);

/// Appends "/" and `segment` to a JSON path, written as a JSON Pointer writes it ("~0" for
/// "~", "~1" for "/") and with bytes below 32 or 127 and backslashes escaped as Quoted does.
void AppendPathSegment(std::string& path, std::string_view segment);

}  // namespace tarn
