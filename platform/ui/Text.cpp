/*
 * Registers the label's kind with its fields, operation and size check, and traces each text
 * written, with no comparison against the old one.
 */
#include "platform/ui/Text.h"

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/core/RangeProblem.h"

namespace tarn {

TARN_DEFINE_KIND(Text) {
  kind.Menu("UI/Text")
      .Field("text", &Text::text_)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Op<&Text::SetText>("SetText")
      .Check<&Text::FontSizeProblem>("fontSize");
}

std::string Text::FontSizeProblem() const {
  return AboveZeroUpToProblem("font size", fontSize, kMaxFontSize, "reference pixels");
}

void Text::SetText(std::string text) {
  text_ = std::move(text);
  // Reads text_ because the argument was moved from above.
  GetEngine().GetTrace().Ui(GetGameObject().Path(), text_);
}

}  // namespace tarn
