#pragma once
// LifecycleScheduler: decides and makes every lifecycle call of one engine's
// components (Awake, OnEnable, Start, the per-frame updates, OnDisable, OnDestroy),
// through one dispatch path that catches and logs what a call throws. It keeps the
// per-frame lists (only components whose kind overrides that call) and the queue of
// components waiting for their Start.

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"

namespace tarn {

class Component;
class Engine;
class GameObject;
class RoutineScheduler;

class LifecycleScheduler {
 public:
  LifecycleScheduler(Engine& engine, RoutineScheduler& routines);
  LifecycleScheduler(const LifecycleScheduler&) = delete;
  LifecycleScheduler& operator=(const LifecycleScheduler&) = delete;

  /// Brings one component to the stage its object, its enabled flag and a pending
  /// destruction call for (see ComponentStage), making the calls on the way.
  void Refresh(Component& component);
  /// Recomputes the effective active flag of `root` and its descendants, stops the
  /// routines and invokes of what became inactive, then refreshes every component.
  void RefreshHierarchy(GameObject& root);
  /// The same for a subtree the caller has listed already (ObjectStore::Subtree order).
  void RefreshHierarchy(const std::vector<GameObject*>& subtree);
  /// The end of a destruction: OnDisable if live, OnDestroy if it was awoken. The
  /// component's object must be dying or the component marked for destruction.
  void Retire(Component& component);

  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();

  /// Calls one lifecycle function, logging what it throws.
  void Call(Component& component, void (Component::*call)(), const char* name);

 private:
  enum List { kUpdate, kLate, kFixed, kListCount };
  struct UpdateList {
    std::vector<Component*> members;  // null: left during a run
    bool dirty = false;
    int depth = 0;
  };

  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  template <List L, void (Component::*Call)()>
  void Run(const char* name);
  void Compact(List list);

  Engine& engine_;
  RoutineScheduler& routines_;
  UpdateList lists_[kListCount];
  std::vector<Handle<Component>> startQueue_;
};

}  // namespace tarn
