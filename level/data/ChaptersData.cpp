#include "level/data/ChaptersData.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(ChaptersData) {
  kind.Field("chapters", &ChaptersData::chapters);
}

}  // namespace tarn
