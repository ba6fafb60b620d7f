#pragma once
// Engine: the one explicit engine context and the facade components call. It owns the
// clock, the log, the random generator, the preference store, the screen, the trace,
// the data assets and the game's few process-wide values, and four parts with one job
// each:
//   ObjectStore          scene objects, prototypes, every parent-child link
//   LifecycleScheduler   lifecycle calls, per-frame lists, the start queue
//   RoutineScheduler     timed routines and invokes, indexed per owner
//   SceneLoader          staging the next scene, unloading the current one
// Nothing else in the program keeps state between engines, so a test that makes a new
// Engine starts from scratch.
//
// Sections: services, objects, search, scenes, frame, internals.
//
// Frame order (Frame):
//   1. input                       4. Update                  7. drawing
//   2. physics steps: FixedUpdate  5. due routines, Invokes   8. pending destructions
//      then the simulation            and delayed destroys    9. a requested scene load
//   3. Start of new components     6. LateUpdate             10. preference flush
//   (5b. posing: FrameStage::Animate, between the routines and LateUpdate)
//   (6b. cameras: FrameStage::Camera, between LateUpdate and drawing)
//   (7 also moves the sound on: AudioService, FrameStage::Draw)

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/core/Handle.h"
#include "platform/core/HandleTable.h"
#include "platform/core/LifecycleScheduler.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/ObjectStore.h"
#include "platform/core/RaiseNesting.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/services/Log.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/Random.h"
#include "platform/time/Clock.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/ui/Screen.h"

namespace tarn {

class Content;
class DataAsset;
class Haptics;

/// Stages the platform layers hook into (physics, input, drawing come with them).
enum class FrameStage { Input, PhysicsStep, Draw, Camera, Animate };

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  /// Ends the run: every scene object goes through OnDisable and OnDestroy, the rest
  /// is released, and the preferences are flushed. False when that flush failed (the
  /// store says why). Later calls only report whether unflushed changes remain; the
  /// destructor calls it when nobody did.
  bool Shutdown();

  // ------------------------------------------------------------------ services
  Log& GetLog() { return log_; }
  Random& GetRandom() { return random_; }
  PreferenceStore& Prefs() { return prefs_; }
  Clock& Time() { return clock_; }
  const Clock& Time() const { return clock_; }
  Screen& GetScreen() { return screen_; }
  /// Sampled once per frame, after the input hooks; steady for the rest of the frame.
  Input& GetInput() { return input_; }
  Trace& GetTrace() { return trace_; }
  HandleTable& Handles() { return handles_; }
  PhysicsWorld& Physics() { return physics_; }
  /// Counts writes to placements (position, rotation, scale, parent) and layers, so
  /// that a reader can tell whether anything moved since it last looked.
  uint64_t PlacementRevision() const { return placementRevision_; }
  void NotePlacementChange() { ++placementRevision_; }
  /// The haptics player: a DesktopHaptics (it records every play) unless SetHaptics
  /// gave another (null puts the desktop one back). Swap it before the first scene loads.
  Haptics& GetHaptics();
  void SetHaptics(std::unique_ptr<Haptics> haptics);
  /// Sound clips, the mixer and the output device.
  AudioService& Audio() { return audio_; }

  /// The content folder scenes, templates and data assets are read from. A clean
  /// physics.json is applied to the clock and the physics world here, once per folder.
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
  /// A new active root object (or child of `parent`) with only a Transform. A parent
  /// inside a destruction that has begun refuses it: the object is made a root and
  /// the refusal is logged.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// Copies `original` (a scene object or a template prototype) with its whole
  /// hierarchy, components and authored values. References into the copied hierarchy
  /// point into the copy. The copy keeps its local placement under `parent` (which
  /// may be `original` itself or one of its descendants: the copy is of the hierarchy
  /// as it was before the call).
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
  // Searches see scene objects only: not prototypes, not objects still being loaded,
  // not objects whose destruction was asked for.
  /// Components of kind T on objects active in the hierarchy, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : store_.Objects()) {
      if (!Searchable(o.get(), includeInactive)) continue;
      for (const auto& c : o->Components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : store_.Objects()) {
      if (!Searchable(o.get(), includeInactive)) continue;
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
  /// Every live scene object (not prototypes, not staged ones), in creation order.
  std::vector<GameObject*> AllObjects() const;

  // -------------------------------------------------------------------- scenes
  /// Replaces the current scene by `name` at the end of the frame; kept objects stay.
  void LoadScene(std::string name) { scenes_.Request(std::move(name)); }
  /// Loads `name` now, in place of the current scene (used at start-up). False, with
  /// every problem logged, when the scene is unknown or has problems; the current
  /// scene then stays.
  bool LoadSceneNow(const std::string& name) { return scenes_.LoadNow(name); }
  const std::string& ActiveScene() const { return scenes_.Active(); }
  /// The scene a LoadScene asked for, not loaded yet.
  const std::string& PendingScene() const { return scenes_.Pending(); }
  /// Scene loads that failed since start (unknown scene or content problems).
  int FailedSceneLoads() const { return scenes_.Failed(); }

  // --------------------------------------------------------------------- frame
  /// Runs one frame of `unscaledDelta` seconds. A delta that is negative, NaN or
  /// infinite counts as 0 (logged once); the physics steps of one frame are capped
  /// (Clock::MaxFixedSteps).
  void Frame(float unscaledDelta);

  // ----------------------------------------------------------------- internals
  // Used by GameObject, Component, Transform, the scene loader and the content loader.
  const ObjectStore& Store() const { return store_; }
  /// A new object that takes no lifecycle calls until ActivateLoaded.
  GameObject& CreateStaged(std::string name, Transform* parent = nullptr);
  /// Adds a component of the concrete `kind`, then (with `withRequired`) whatever its
  /// kind requires that the object lacks (AddRequiredComponents). Loaders and copies
  /// pass false and complete the object once all its own components are there, so a
  /// required kind listed later is not added twice.
  Component& AddComponent(GameObject& object, const Kind& kind, bool withRequired = true);
  /// For every component of `object`, adds the default kind of each requirement that
  /// no component of the object meets (those added are completed in turn).
  void AddRequiredComponents(GameObject& object);
  /// Copies `original` as staged objects (or as prototypes) without activating them;
  /// `table` maps every original object and component to its copy.
  GameObject& CloneStaged(const GameObject& original, Transform* parent, RemapTable& table,
                          bool asPrototype);
  /// Ends the staging of `root`'s hierarchy: Awake and OnEnable where active.
  void ActivateLoaded(GameObject& root);
  /// Deletes a staged hierarchy at once, without lifecycle calls (a failed load).
  void DiscardStaged(GameObject& root);
  /// Destroys every root of the current scene except kept ones, now.
  void UnloadScene();
  void SetActive(GameObject& object, bool active);
  void SetEnabled(Component& component, bool enabled);
  bool Reparentable(const Transform& child, const Transform* parent) const {
    return store_.MayLink(child, parent);
  }
  /// Moves `child` under `parent`; Reparentable must allow it.
  void Link(Transform& child, Transform* parent) { store_.Link(child, parent); }
  void OnReparented(GameObject& object);
  void StartRoutine(Component& owner, Routine routine);
  void StopRoutines(Component& owner) { routines_.Stop(owner); }
  void Invoke(Component& owner, std::string_view operation, float delay, float rate);
  void CancelInvokes(Component& owner) { routines_.CancelInvokes(owner); }
  bool IsInvoking(const Component& owner, std::string_view operation) const {
    return routines_.IsInvoking(owner, operation);
  }
  /// Logs an exception caught at the boundary of one call into `component`.
  void ReportFailure(const Object* target, std::string_view what, std::exception_ptr error);

  /// How deeply event raises run inside each other (Event's nesting limit).
  RaiseNesting& Raises() { return raises_; }

 private:
  struct DelayedDestroy {
    Handle<Object> target;
    double due;
  };
  struct CloneNode {
    const GameObject* original;
    size_t parent;  // index of the parent's node; unused for the root
    GameObject* copy;
  };

  static bool Searchable(const GameObject* o, bool includeInactive) {
    return o != nullptr && o->Stage() == ObjectStage::Live && !o->IsDestroying() &&
           (includeInactive || o->ActiveInHierarchy());
  }
  void Adopt(Object& object);
  /// A default component of a concrete kind, stored in the pool.
  ComponentPtr MakeComponent(const Kind& kind);
  GameObject& NewObject(std::string name, Transform* parent, ObjectStage stage);
  void RunDelayedDestroys();
  void ProcessDestroyQueue();
  void DestroyNow(GameObject& root);
  void DestroyNow(Component& component);
  /// Ends the identity of `object` and its components and deletes it; it must have
  /// no children left.
  void ReleaseObject(GameObject& object);
  GameObject& Clone(const GameObject& original, Transform* parent, RemapTable& table,
                    std::vector<Component*>& cloned, ObjectStage stage);

  // First, so that it outlives every object whose components it stores.
  ObjectPool pool_;
  HandleTable handles_;
  Log log_;
  RaiseNesting raises_;
  Random random_;
  PreferenceStore prefs_;
  Clock clock_;
  Screen screen_;
  Input input_;
  Trace trace_;
  std::unique_ptr<Content> content_;
  std::unique_ptr<Haptics> haptics_;  // made on first use
  std::unordered_map<std::type_index, std::shared_ptr<void>> globals_;
  std::vector<std::function<void()>> hooks_[5];
  std::vector<std::unique_ptr<DataAsset>> assets_;

  PhysicsWorld physics_{*this};
  uint64_t placementRevision_ = 0;
  AudioService audio_{*this};  // after hooks_: it adds its frame hook when made
  ObjectStore store_;
  RoutineScheduler routines_{*this};
  LifecycleScheduler lifecycle_{*this, routines_};
  SceneLoader scenes_{*this};
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Handle<Object>> destroyQueue_;
  std::vector<CloneNode> cloneNodes_;
  std::vector<CloneNode> cloneStack_;
  int destroyDepth_ = 0;
  bool badDeltaLogged_ = false;
  bool shutDown_ = false;
};

}  // namespace tarn
