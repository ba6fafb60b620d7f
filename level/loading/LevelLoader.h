#pragma once

#include <string>

#include "level/data/LevelsData.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace tarn {

/// The boot screen's loader: shows the stored level index and loads that level's
/// scene. A stored index that is no level of the LevelsData, or whose scene is missing
/// from the build list, is logged and the first level is loaded and stored instead, so a
/// bad stored index never leaves the player on the boot screen.
class LevelLoader final : public Component {
  TARN_KIND(LevelLoader, Component)

 public:
  /// Authored; required (a problem of the file when left out or null).
  Handle<LevelsData> levelsData;
  /// Authored; required, as levelsData. Shows the 0-based level index.
  Handle<Text> text;

  std::string LevelsDataProblem() const;
  std::string TextProblem() const;

 protected:
  void Start() override;
};

}  // namespace tarn
