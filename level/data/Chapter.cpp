#include "level/data/Chapter.h"

namespace tarn {

void Chapter::DescribeRecord(RecordBuilder<Chapter>& r) {
  // A chapter starts at the first level unless it says otherwise; where it ends has no
  // default that could stand for what the author meant.
  r.Field("name", &Chapter::name)
      .Field("startLevelIndex", &Chapter::startLevelIndex)
      .Field("endLevelIndex", &Chapter::endLevelIndex)
      .Required();
}

}  // namespace tarn
