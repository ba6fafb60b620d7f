#pragma once
// PathText: how stored-data messages name a file and an OS error, the same everywhere.

#include <filesystem>
#include <string>
#include <system_error>

namespace tarn {

/// The path in single quotes: 'path/to/prefs.json'.
inline std::string QuotedPath(const std::filesystem::path& path) {
  // Appending in place: GCC 12 warns falsely (-Wrestrict) on "'" + string at -O3.
  std::string quoted = "'";
  quoted.append(path.string()).push_back('\'');
  return quoted;
}

/// The text of an errno value ("Permission denied").
inline std::string ErrnoText(int error) {
  return std::generic_category().message(error);
}

}  // namespace tarn
