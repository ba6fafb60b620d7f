#pragma once
// Text: a UI text label. Every write of its text is reported to the trace.

#include <string>

#include "platform/scene/Component.h"

namespace tarn {

class Text final : public Component {
  TARN_KIND(Text, Component)

 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text);

 private:
  std::string text_;
};

}  // namespace tarn
