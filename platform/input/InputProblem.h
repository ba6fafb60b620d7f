#pragma once
// InputProblem: one thing wrong with an input file, at a line (counted from 1; 0 for
// the whole file).

#include <cstddef>
#include <string>
#include <vector>

namespace tarn {

struct InputProblem {
  size_t line = 0;
  std::string message;

  /// "file:line: message", or "file: message" for the whole file.
  std::string ToString(const std::string& file) const {
    return line == 0 ? file + ": " + message : file + ":" + std::to_string(line) + ": " + message;
  }
  friend bool operator==(const InputProblem&, const InputProblem&) = default;
};

using InputProblemList = std::vector<InputProblem>;

}  // namespace tarn
