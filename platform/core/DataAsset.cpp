/*
 * Defines the kind of data assets as abstract, with an empty body.
 */
#include "platform/core/DataAsset.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_ABSTRACT_KIND(DataAsset) {}

}  // namespace tarn
