#pragma once
// The trace's "ui" record of a UI component's change:
//   {"frame", "time", "kind": "ui", "object": PATH, FIELD: VALUE}
// with FIELD one of "text", "fill", "value", "isOn".

#include <string_view>

#include "platform/core/Trace.h"

namespace tarn {

class Component;

/// Writes the record for `component`'s object (nothing when the trace is off).
void TraceUiChange(const Component& component, std::string_view field,
                   const Trace::OrderedJson& value);

}  // namespace tarn
