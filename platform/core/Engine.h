#pragma once
// Engine: the one explicit engine context. It owns the scene objects and their
// components, the template prototypes and data assets, the clock, the log, the
// random generator, the preference store, the screen, the trace and the game's few
// process-wide values. Nothing else in the program keeps state between engines, so a
// test that makes a new Engine starts from scratch.
//
// Sections: services, objects, search, scenes, frame, internals.
//
// Frame order (Frame):
//   1. input                       4. Update                  7. drawing
//   2. physics steps: FixedUpdate  5. due routines, Invokes   8. pending destructions
//      then the simulation            and delayed destroys    9. a requested scene load
//   3. Start of new components     6. LateUpdate             10. preference flush

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/HandleTable.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Trace.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/services/Log.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/Random.h"
#include "platform/time/Clock.h"
#include "platform/time/Routine.h"
#include "platform/ui/Screen.h"

namespace tarn {

class Content;
class DataAsset;

/// Stages the platform layers hook into (physics, input, drawing come with them).
enum class FrameStage { Input, PhysicsStep, Draw };

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ------------------------------------------------------------------ services
  Log& GetLog() { return log_; }
  Random& GetRandom() { return random_; }
  PreferenceStore& Prefs() { return prefs_; }
  Clock& Time() { return clock_; }
  const Clock& Time() const { return clock_; }
  Screen& GetScreen() { return screen_; }
  Trace& GetTrace() { return trace_; }
  HandleTable& Handles() { return handles_; }

  /// The content folder scenes, templates and data assets are read from.
  void SetContent(std::unique_ptr<Content> content);
  Content* GetContent() { return content_.get(); }

  /// A process-wide value of the game (created on first use, gone with the engine).
  template <class T>
  T& Global() {
    auto& slot = globals_[std::type_index(typeid(T))];
    if (!slot) slot = std::shared_ptr<void>(std::make_shared<T>());
    return *static_cast<T*>(slot.get());
  }

  /// Adds a callback run at a frame stage; platform layers use this.
  void AddStageHook(FrameStage stage, std::function<void()> hook);

  // ------------------------------------------------------------------- objects
  /// A new active root object (or child of `parent`) with only a Transform.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// Copies `original` (a scene object or a template prototype) with its whole
  /// hierarchy, components and authored values. References into the copied hierarchy
  /// point into the copy. The copy keeps its local placement under `parent`.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  /// The same, placed at a world position and rotation.
  GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  /// Destroys a scene object (with its children) or a single component at the end of
  /// the current frame, or after `delay` seconds of scaled time.
  void Destroy(Object& target, float delay = 0.0f);
  /// Keeps the root of `object` across scene loads.
  void DontDestroyOnLoad(GameObject& object);
  /// A data asset of kind `kind` owned by the engine (loaded assets come this way too).
  DataAsset& CreateAsset(const Kind& kind, std::string name);
  template <class T>
  T& CreateAsset(std::string name) {
    return static_cast<T&>(CreateAsset(T::StaticKind(), std::move(name)));
  }
  /// A template prototype: an inactive object outside every scene.
  GameObject& CreatePrototype(std::string name, Transform* parent = nullptr);

  // -------------------------------------------------------------------- search
  /// Components of kind T on objects active in the hierarchy, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!o || o->destroying_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
      for (const auto& c : o->Components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!o || o->destroying_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
      for (const auto& c : o->Components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  std::vector<Component*> FindObjectsOfKind(const Kind& kind) const;
  /// Active objects with `tag`, in creation order.
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  /// The first active object named `name`.
  GameObject* Find(std::string_view name) const;
  /// Every live scene object (not prototypes), in creation order.
  std::vector<GameObject*> AllObjects() const;

  // -------------------------------------------------------------------- scenes
  /// Replaces the current scene by `name` at the end of the frame; kept objects stay.
  void LoadScene(std::string name);
  /// Loads `name` now, in place of the current scene (used at start-up). False, with
  /// every problem logged, when the scene is unknown or has problems; the current
  /// scene then stays.
  bool LoadSceneNow(const std::string& name);
  const std::string& ActiveScene() const { return activeScene_; }
  /// The scene a LoadScene asked for, not loaded yet.
  const std::string& PendingScene() const { return pendingScene_; }
  /// Scene loads that failed since start (unknown scene or content problems).
  int FailedSceneLoads() const { return failedSceneLoads_; }

  // --------------------------------------------------------------------- frame
  /// Runs one frame of `unscaledDelta` seconds.
  void Frame(float unscaledDelta);

  // ----------------------------------------------------------------- internals
  // Used by GameObject, Component and the content loader.
  /// A new object that takes no lifecycle calls until ActivateLoaded.
  GameObject& CreateStaged(std::string name, Transform* parent = nullptr);
  Component& AddComponent(GameObject& object, const Kind& kind);
  /// Copies `original` as staged objects (or as prototypes) without activating them;
  /// `table` maps every original object and component to its copy.
  GameObject& CloneStaged(const GameObject& original, Transform* parent, RemapTable& table,
                          bool asPrototype);
  /// Ends the staging of `root`'s hierarchy: Awake and OnEnable where active.
  void ActivateLoaded(GameObject& root);
  /// Deletes a staged hierarchy at once, without lifecycle calls (a failed load).
  void DiscardStaged(GameObject& root);
  void SetActive(GameObject& object, bool active);
  void SetEnabled(Component& component, bool enabled);
  void OnReparented(GameObject& object);
  void StartRoutine(Component& owner, Routine routine);
  void StopRoutines(Component& owner);
  void Invoke(Component& owner, std::string_view operation, float delay, float rate);
  void CancelInvokes(Component& owner);
  bool IsInvoking(const Component& owner, std::string_view operation) const;
  /// Logs an exception caught at the boundary of one call into `component`.
  void ReportFailure(const Object* target, std::string_view what, std::exception_ptr error);

 private:
  struct RoutineEntry {
    Component* owner;
    Routine::Handle handle;
    double wakeTime;
    uint64_t suspendFrame;
    bool cancelled;
  };
  struct Invocation {
    Handle<Component> owner;
    const OperationInfo* operation;
    double due;
    float rate;  // < 0: once
    bool cancelled;
  };
  struct DelayedDestroy {
    Handle<Object> target;
    double due;
  };
  enum List { kUpdate, kLate, kFixed, kListCount };

  void Adopt(Object& object);
  /// A default component of a concrete kind, stored in the pool.
  ComponentPtr MakeComponent(const Kind& kind);
  enum class ObjectState { Live, Staged, Prototype };
  GameObject& NewObject(std::string name, Transform* parent, ObjectState state);
  void Refresh(Component& c);
  void RefreshHierarchy(GameObject& root);
  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  template <List L, void (Component::*Call)()>
  void RunList(const char* name);
  void CompactList(List list);
  void RunStarts();
  void ResumeRoutine(RoutineEntry& entry);
  void RunRoutinesAndInvokes();
  void SweepRoutines();
  void ProcessDestroyQueue();
  void DestroyNow(GameObject& root);
  void DestroyNow(Component& component);
  void ReleaseObject(GameObject& object);
  void UnloadCurrentScene();
  GameObject& Clone(const GameObject& original, Transform* parent, RemapTable& table,
                    std::vector<Component*>& cloned, ObjectState state);
  void CallLifecycle(Component& c, void (Component::*call)(), const char* name);

  // First, so that it outlives every object whose components it stores.
  ObjectPool pool_;
  HandleTable handles_;
  Log log_;
  Random random_;
  PreferenceStore prefs_;
  Clock clock_;
  Screen screen_;
  Trace trace_;
  std::unique_ptr<Content> content_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> globals_;
  std::vector<std::function<void()>> hooks_[3];

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null = gone
  std::vector<std::unique_ptr<GameObject>> prototypes_;
  std::vector<std::unique_ptr<DataAsset>> assets_;
  size_t deadObjects_ = 0;
  std::vector<Component*> lists_[kListCount];
  bool listDirty_[kListCount] = {};
  int listDepth_[kListCount] = {};
  std::vector<Handle<Component>> startQueue_;
  std::vector<RoutineEntry> routines_;
  bool routineCancelled_ = false;
  int routineDepth_ = 0;
  std::vector<Invocation> invocations_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Handle<Object>> destroyQueue_;
  std::string activeScene_;
  std::string pendingScene_;
  int failedSceneLoads_ = 0;
};

}  // namespace tarn
