#pragma once
// Problem: one thing wrong with an authored file — the file, the JSON path inside it
// ("/objects/0/components/1/speed", empty for the whole file) and a message.

#include <string>
#include <vector>

#include "platform/core/QuotedText.h"

namespace tarn {

struct Problem {
  std::string file;
  std::string path;
  std::string message;

  /// "file: path: message" (the path part left out when empty), the file escaped: a name
  /// from the system may hold any byte, and one problem is one line.
  std::string ToString() const {
    const std::string shown = Escaped(file);
    return path.empty() ? shown + ": " + message : shown + ": " + path + ": " + message;
  }
  friend bool operator==(const Problem&, const Problem&) = default;
};

using ProblemList = std::vector<Problem>;

}  // namespace tarn
