#pragma once
// Text: a UI text label, drawn in its rectangle with a font size, a colour and an
// alignment. Each write of its text is a trace record
// {"kind": "ui", "object": PATH, "text": TEXT}, even of the text it already shows: runs
// checked from outside see every time the game set a label.
// Unlike images, texts are not ray-cast targets unless authored so: a label over the
// world does not swallow taps.

#include <string>

#include "platform/ui/Alignment.h"
#include "platform/ui/Graphic.h"

namespace tarn {

class Text : public Graphic {
  TARN_KIND(Text, Graphic)

 public:
  Text() { raycastTarget = false; }

  static constexpr float kMaxFontSize = 1000.0f;

  /// In canvas units (reference pixels), above 0 and at most kMaxFontSize when authored;
  /// the drawn size follows the canvas scale.
  float fontSize = 32.0f;
  Alignment alignment = Alignment::UpperLeft;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);

  std::string FontSizeProblem() const;

 private:
  std::string text_;
};

}  // namespace tarn
