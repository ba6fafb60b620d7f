#include "level/data/Chapter.h"

namespace tarn {

void Chapter::DescribeRecord(RecordBuilder<Chapter>& r) {
  // Where a chapter starts and ends is all it says: no default could stand for either.
  r.Field("name", &Chapter::name)
      .Field("startLevelIndex", &Chapter::startLevelIndex)
      .Required()
      .Field("endLevelIndex", &Chapter::endLevelIndex)
      .Required();
}

}  // namespace tarn
