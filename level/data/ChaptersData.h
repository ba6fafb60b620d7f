#pragma once

#include <string>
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

  /// Each chapter whose indexes are negative or end before they start. A chapter's fields
  /// refused as the file was read are left alone.
  std::vector<std::string> ChapterProblems() const;
  /// ChapterProblems, when a refused chapter refused the whole list (the authored check
  /// then passes it over).
  void CheckFields(DecodeContext& ctx, const RefusedFields& refused) override;
};

}  // namespace tarn
