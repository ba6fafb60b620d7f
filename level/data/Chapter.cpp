/*
 * Describes a chapter's record as a name and two level indexes, none marked required.
 */
#include "level/data/Chapter.h"

namespace tarn {

void Chapter::DescribeRecord(RecordBuilder<Chapter>& r) {
  r.Field("name", &Chapter::name)
      .Field("startLevelIndex", &Chapter::startLevelIndex)
      .Field("endLevelIndex", &Chapter::endLevelIndex);
}

}  // namespace tarn
