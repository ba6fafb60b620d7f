#pragma once
// FieldEdit: a live change of one authored field of a running object, made through the
// same decoder authored data goes through, so an edited value is checked exactly as a
// loaded one. A value the decoder or one of the kind's authored checks refuses leaves the
// object as it was and comes back with its problems.

#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace tarn {

class FieldInfo;
class Object;

struct FieldEditResult {
  bool applied = false;
  /// Why the value was refused, each as "path: problem" (the path inside the value, when
  /// the problem lies in a part of it) or "problem".
  std::vector<std::string> problems;
};

/// Whether the debug panel edits `field`: not an event, nothing that refers to objects.
bool IsEditableField(const FieldInfo& field);

/// Writes `value` (authored JSON, as in a scene file) into `field` of `target`. Moves of a
/// Transform and changes of a collider or body reach the physics and the hierarchy as a
/// setter's would.
FieldEditResult EditField(Object& target, const FieldInfo& field, const Json& value);

}  // namespace tarn
