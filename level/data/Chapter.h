#pragma once

#include <string>
#include <string_view>

#include "platform/core/Codec.h"
#include "platform/core/RefusedFields.h"

namespace tarn {

/// A named run of levels, by 0-based level index, both ends included.
struct Chapter {
  /// Authored; may be left out (then empty).
  std::string name;
  /// Authored; the start may be left out (then 0), the end is required.
  int startLevelIndex = 0;
  int endLevelIndex = 0;
  /// As it was read: the checks leave a refused field alone.
  RefusedFields refused;

  /// endLevelIndex - startLevelIndex (one less than the number of levels it spans).
  int GetChapterSize() const { return endLevelIndex - startLevelIndex; }

  static constexpr std::string_view kRecordName = "Chapter";
  static void DescribeRecord(RecordBuilder<Chapter>& r);
};

}  // namespace tarn
