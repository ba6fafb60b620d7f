#pragma once
// Bone paths: child objects named from an animator's object down, the names joined by
// '/' ("Hips/Spine/Chest"). The empty path is the animator's own object.

#include <string>
#include <string_view>

namespace tarn {

class Transform;

/// The descendant of `root` at `path` (each step the first direct child of that name),
/// or null when there is none.
Transform* FindBone(Transform& root, std::string_view path);

/// Why `path` cannot name a bone (a leading, trailing or doubled '/'), or empty.
std::string BonePathProblem(std::string_view path);

}  // namespace tarn
