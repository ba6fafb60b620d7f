#pragma once

#include "level/data/LevelsData.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace tarn {

/// The boot screen's loader: shows the stored level index and loads that level's
/// scene. A level missing from the content's build list is logged and the first level
/// is loaded instead, so a bad stored index never leaves the player on the boot screen;
/// the stored index is not changed.
class LevelLoader final : public Component {
  TARN_KIND(LevelLoader, Component)

 public:
  /// Authored; required.
  Handle<LevelsData> levelsData;
  /// Authored; required. Shows the 0-based level index.
  Handle<Text> text;

 protected:
  void Start() override;
};

}  // namespace tarn
