#include "platform/content/AssetSource.h"

namespace tarn {

namespace {

// Function-local so that registrations from static objects of any file find it built.
std::vector<AssetSource>& Sources() {
  static std::vector<AssetSource> sources;
  return sources;
}

}  // namespace

bool RegisterAssetSource(const AssetSource& source) {
  Sources().push_back(source);
  return true;
}

const AssetSource* FindAssetSource(std::string_view ref) {
  for (const AssetSource& s : Sources())
    if (s.matches(ref)) return &s;
  return nullptr;
}

const std::vector<AssetSource>& AssetSources() {
  return Sources();
}

}  // namespace tarn
