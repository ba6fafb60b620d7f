#pragma once
// Component: behaviour attached to a scene object. The engine calls the lifecycle
// below through one dispatch path (Engine), in this order:
//   Awake      once, when its object is first active in the hierarchy
//   OnEnable   each time it becomes enabled and active (also right after Awake)
//   Start      once, before its first Update, only while enabled and active
//   FixedUpdate / Update / LateUpdate   per physics step / per frame / after updates
//   OnDisable  each time it stops being enabled and active (also before destruction)
//   OnDestroy  once, at the end of the frame it was destroyed in (if it was awoken)
// An exception thrown from any of them is logged with the object and kind named.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Kind.h"
#include "platform/time/Routine.h"

namespace tarn {

class Engine;
class GameObject;
class Transform;

class Component : public Object {
  TARN_KIND(Component, Object)

 public:
  ~Component() override = default;

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;

  /// The engine's enabled flag (distinct from the framework's isEnable switches).
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;

  std::string DebugName() const override;

  /// Starts a timed routine: its code up to the first wait runs inside this call.
  /// Ends when the object is deactivated or destroyed, or by StopAllRoutines.
  void StartRoutine(Routine routine);
  void StopAllRoutines();
  /// Calls the operation `name` (no argument) after `delay` seconds of scaled time.
  void Invoke(std::string_view name, float delay);
  /// The same, then again every `rate` seconds.
  void InvokeRepeating(std::string_view name, float delay, float rate);
  void CancelInvoke();
  /// True while an Invoke of `name` on this component is pending.
  bool IsInvoking(std::string_view name) const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Engine;
  friend class GameObject;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  // Lifecycle bookkeeping, owned by the engine.
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  int32_t listSlot_[3] = {-1, -1, -1};
};

}  // namespace tarn

#include "platform/scene/GameObject.h"

template <class T>
T* tarn::Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
