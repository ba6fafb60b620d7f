#pragma once
// PhysicsFile: reads the optional physics.json of a content folder into
// PhysicsSettings (the format is in docs/CONTENT.md). Every problem carries the file,
// the JSON path and a message; values with problems keep their defaults.

#include "platform/content/Problem.h"
#include "platform/physics/PhysicsSettings.h"

namespace tarn {

class Content;

class PhysicsFile {
 public:
  static constexpr const char* kName = "physics.json";
  /// The largest "maxFixedSteps" accepted, so that one frame always ends soon.
  static constexpr int kMaxStepsLimit = 1000;

  /// Reads the physics.json of `content` into `out` (left as it is where a value is
  /// wrong) and returns whether the file is there.
  static bool Read(const Content& content, PhysicsSettings& out, ProblemList& problems);
};

}  // namespace tarn
