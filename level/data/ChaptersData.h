#pragma once

#include <vector>

#include "level/data/Chapter.h"
#include "platform/core/DataAsset.h"

namespace tarn {

/// The game's chapters, in play order.
class ChaptersData final : public DataAsset {
  TARN_KIND(ChaptersData, DataAsset)

 public:
  /// Authored.
  std::vector<Chapter> chapters;
};

}  // namespace tarn
