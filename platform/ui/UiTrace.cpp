#include "platform/ui/UiTrace.h"

#include <charconv>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/scene/Component.h"

namespace tarn {

void TraceUiChange(const Component& component, std::string_view field,
                   const Trace::OrderedJson& value) {
  Trace& trace = component.GetEngine().GetTrace();
  if (!trace.Enabled()) return;
  Trace::OrderedJson fields;
  fields["object"] = component.GetGameObject().Path();
  fields[std::string(field)] = value;
  trace.Record("ui", fields);
}

double ShortestDecimal(float value) {
  if (!std::isfinite(value)) return value;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double out = value;
  std::from_chars(text, written.ptr, out);
  return out;
}

}  // namespace tarn
