#pragma once
// Component: behaviour attached to a scene object. The engine calls the lifecycle
// below through one dispatch path (Engine), in this order:
//   Awake      once, when its object is first active in the hierarchy
//   OnEnable   each time it becomes enabled and active (also right after Awake)
//   Start      once, before its first Update, only while enabled and active
//   FixedUpdate / Update / LateUpdate   per physics step / per frame / after updates,
//              across components in the order they started; one that comes back after
//              its Start (enabled again, object reactivated) goes to the end
//   OnDisable  each time it stops being enabled and active (also before destruction)
//   OnDestroy  once, at the end of the frame it was destroyed in (if it was awoken)
// An exception thrown from any of them is logged with the object and kind named.
// A component added to an object while that object is being destroyed takes none of
// these calls; it goes with its object.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Kind.h"
#include "platform/time/Routine.h"

namespace tarn {

class Collider;
class DecodeContext;
class Engine;
class GameObject;
class Transform;
struct Collision;

/// A component's stage of life. Moves (all made by the LifecycleScheduler):
///   Created -> Asleep                    Awake, the first time its object is live
///   Asleep -> StartPending -> Asleep     OnEnable / OnDisable before its Start
///   StartPending -> Running              Start
///   Running <-> Paused                   OnDisable / OnEnable after its Start
///   any -> Destroyed                     OnDisable if live, then OnDestroy if awoken
enum class ComponentStage : uint8_t { Created, Asleep, StartPending, Running, Paused, Destroyed };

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
  bool IsActiveAndEnabled() const {
    return stage_ == ComponentStage::StartPending || stage_ == ComponentStage::Running;
  }
  ComponentStage Stage() const { return stage_; }
  /// The frame (Clock::FrameCount) in which it last became enabled and active; 0 when
  /// that was before the first frame. See platform/input/PressBegin.h for what it decides.
  uint64_t LiveSince() const { return liveSince_; }
  /// Destroy() was called on it (or on its object); it goes at the end of the frame.
  bool IsDestroying() const { return destroyRequested_; }

  template <class T>
  T* GetComponent() const;

  std::string DebugName() const override;
  /// Called by the loader once every authored field of the component is read (even after
  /// problems), to check what needs the content: a file that a plain field names.
  virtual void CheckFields(DecodeContext&) {}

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
  // Physics reports, after a physics step or when the other side leaves (PhysicsWorld).
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class LifecycleScheduler;
  friend class PhysicsWorld;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  // Owned by the engine's lifecycle scheduler.
  ComponentStage stage_ = ComponentStage::Created;
  uint64_t liveSince_ = 0;
  bool destroyRequested_ = false;
  int32_t listSlot_[3] = {-1, -1, -1};
};

}  // namespace tarn

#include "platform/scene/GameObject.h"

template <class T>
T* tarn::Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
