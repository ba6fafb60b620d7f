#pragma once
// VerticalLayoutGroup: a LayoutGroup that places its children in a column, first child on top.

#include "platform/ui/LayoutGroup.h"

namespace tarn {

class VerticalLayoutGroup final : public LayoutGroup {
  TARN_KIND(VerticalLayoutGroup, LayoutGroup)

 protected:
  bool Vertical() const override { return true; }
};

}  // namespace tarn
