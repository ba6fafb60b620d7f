#pragma once
// IDragHandler: implemented by components that follow a pointer held down on their
// object (a slider's handle).

namespace tarn {

struct PointerEventData;

class IDragHandler {
 public:
  /// Called by PointerRouter in every frame the pointer moves while it is held, on the
  /// object it went down on, wherever it is now; `position` and `delta` are current.
  /// Only while the component is enabled on an active object.
  virtual void OnDrag(const PointerEventData& data) = 0;

 protected:
  ~IDragHandler() = default;
};

}  // namespace tarn
