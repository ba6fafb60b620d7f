#pragma once
// IPointerClickHandler: implemented by components that take clicks on their object.

namespace tarn {

struct PointerEventData;

class IPointerClickHandler {
 public:
  /// Called by PointerRouter when a click lands on this component's object, while the
  /// component is enabled on an active object. The data lives for the call only.
  virtual void OnPointerClick(const PointerEventData& data) = 0;

 protected:
  ~IPointerClickHandler() = default;
};

}  // namespace tarn
