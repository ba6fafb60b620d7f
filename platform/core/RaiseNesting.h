#pragma once
// RaiseNesting: how deeply an engine's event raises run inside each other, and whether
// the current chain of them was cut at the limit (Event).

namespace tarn {

struct RaiseNesting {
  int depth = 0;
  bool cut = false;
};

}  // namespace tarn
