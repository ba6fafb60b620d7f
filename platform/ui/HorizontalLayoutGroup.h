#pragma once
// HorizontalLayoutGroup: a LayoutGroup that places its children in a row, first child on the left.

#include "platform/ui/LayoutGroup.h"

namespace tarn {

class HorizontalLayoutGroup final : public LayoutGroup {
  TARN_KIND(HorizontalLayoutGroup, LayoutGroup)

 protected:
  bool Vertical() const override { return false; }
};

}  // namespace tarn
