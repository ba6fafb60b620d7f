#pragma once
// IPointerDownHandler: implemented by components that react when a pointer goes down on
// their object (a slider jumping to the finger).

namespace tarn {

struct PointerEventData;

class IPointerDownHandler {
 public:
  /// Called by PointerRouter in the frame the pointer goes down, while the component is
  /// enabled on an active object. The data lives for the call only.
  virtual void OnPointerDown(const PointerEventData& data) = 0;

 protected:
  ~IPointerDownHandler() = default;
};

}  // namespace tarn
