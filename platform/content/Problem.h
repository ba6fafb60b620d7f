#pragma once
// Problem: one thing wrong with an authored file — the file, the JSON path inside it
// ("/objects/0/components/1/speed", empty for the whole file) and a message.

#include <string>
#include <vector>

namespace tarn {

struct Problem {
  std::string file;
  std::string path;
  std::string message;

  /// "file: path: message" (the path part left out when empty).
  std::string ToString() const {
    return path.empty() ? file + ": " + message : file + ": " + path + ": " + message;
  }
  friend bool operator==(const Problem&, const Problem&) = default;
};

using ProblemList = std::vector<Problem>;

}  // namespace tarn
