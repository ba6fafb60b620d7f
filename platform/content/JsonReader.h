#pragma once
// JsonReader: turns the text of one content file into JSON, the one parser every
// content file goes through. It never throws: everything wrong with the text becomes
// a problem of the file.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/content/Problem.h"
#include "platform/core/Json.h"

namespace tarn {

class JsonReader {
 public:
  /// The deepest nesting of lists and objects a file may have; the document's own
  /// value is level 1. Keeps every recursive walk over loaded JSON shallow. Each scene
  /// object costs two levels (itself and its "children" list), so the deepest object
  /// (FileLoader::kMaxObjectDepth, 100) sits at level 201 and leaves its components and
  /// their fields room to nest.
  static constexpr size_t kMaxDepth = 256;

  /// Parses `text`, the contents of `file` (the name shown in problems), into `out`.
  /// Problems added to `problems`:
  /// - a syntax error or a number beyond the range of a double, with line and column
  ///   ("invalid JSON: ..."); parsing stops;
  /// - a NUL byte anywhere in the text, with its line and column ("invalid JSON: a NUL byte
  ///   at ..."), unless a syntax error comes before it;
  /// - nesting deeper than kMaxDepth, at the JSON path of the value that is too deep,
  ///   with line and column; parsing stops;
  /// - every duplicate key of an object, at the JSON path of the repeated key, with
  ///   line and column; parsing goes on (the last value is kept).
  /// JSON paths are written as AppendPathSegment writes them.
  /// Returns whether `out` holds the whole document (still true with duplicate keys).
  static bool Parse(std::string_view text, const std::string& file, Json& out,
                    ProblemList& problems);
};

}  // namespace tarn
