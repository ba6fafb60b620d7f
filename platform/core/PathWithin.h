#pragma once
// PathWithin: whether a path is a folder or lies under it, compared part by part. Both
// are taken as given: resolve them first (ResolvedPath) where links matter.

#include <filesystem>
#include <system_error>

namespace tarn {

/// Where `path` leads, absolute, with links followed as far as they exist; only
/// normalised when the file system cannot tell.
inline std::filesystem::path ResolvedPath(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path out =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  return ec ? path.lexically_normal() : out;
}

inline bool PathWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
  auto f = folder.begin();
  for (auto p = path.begin(); f != folder.end(); ++p, ++f)
    if (p == path.end() || *p != *f) return false;
  return true;
}

}  // namespace tarn
