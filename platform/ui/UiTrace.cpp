/*
 * Records a UI change under its object's path, returning before the path and JSON are built when
 * the trace is off.
 */
#include "platform/ui/UiTrace.h"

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

}  // namespace tarn
