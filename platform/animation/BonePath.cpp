/*
 * Follows a bone path down the Transform hierarchy one name at a time, and checks the form of a
 * path without needing a hierarchy.
 */
#include "platform/animation/BonePath.h"

#include "platform/scene/Transform.h"

namespace tarn {

Transform* FindBone(Transform& root, std::string_view path) {
  Transform* at = &root;
  while (at != nullptr && !path.empty()) {
    // In the last name `slash` is npos, so substr takes all that is left and the path becomes
    // empty, which ends the loop. A missing child ends it with null.
    const size_t slash = path.find('/');
    at = at->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

std::string BonePathProblem(std::string_view path) {
  if (path.empty()) return {};
  if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos)
    return "bone path \"" + std::string(path) +
           "\" has an empty name: names are joined by single '/', with none at either end";
  return {};
}

}  // namespace tarn
