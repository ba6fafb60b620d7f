#pragma once
// TextLabel: a label of the text renderer. It is a Text in every way (drawing, fields,
// SetText, trace records) under its own kind name, so authored data and game code can
// ask for this kind by name; a field that takes a Text takes a TextLabel too.

#include "platform/ui/Text.h"

namespace tarn {

class TextLabel final : public Text {
  TARN_KIND(TextLabel, Text)
};

}  // namespace tarn
