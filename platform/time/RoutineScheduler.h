#pragma once
// RoutineScheduler: the timed routines and pending invokes of one engine's components.
// Both are kept in start order and indexed by owner, so stopping a component's
// routines or cancelling its invokes touches only its own. Entries end when they
// finish, when their owner is stopped, or when the owner's object is deactivated or
// destroyed (the engine calls Forget then).

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/time/Routine.h"

namespace tarn {

class Component;
class Engine;
struct OperationInfo;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(Engine& engine);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs `routine` up to its first wait inside this call, then on later frames.
  void Start(Component& owner, Routine routine);
  void Stop(Component& owner);
  /// Calls `operation` (no argument) on `owner` `delay` seconds of scaled time from
  /// now, then every `rate` seconds when `rate` > 0.
  void Invoke(Component& owner, const OperationInfo& operation, float delay, float rate);
  void CancelInvokes(Component& owner);
  bool IsInvoking(const Component& owner, std::string_view operation) const;
  /// Stops the owner's routines and cancels its invokes.
  void Forget(Component& owner) {
    Stop(owner);
    CancelInvokes(owner);
  }

  /// Resumes the routines whose wait is over, then calls the due invokes, in the order
  /// they were started. What starts during this call waits for the next frame.
  void RunDue();
  /// Live routines (finished or stopped ones are not counted).
  size_t RoutineCount() const;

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
    double rate;  // <= 0: once
    bool cancelled;
  };
  // Entries in start order plus, per owner, the entries it started; cancelled ones are
  // dropped by Sweep once nothing runs.
  template <class Entry>
  struct OwnedList {
    struct Slot {
      uint64_t id;  // increasing with the index
      const Component* owner;
      Entry entry;
    };
    std::vector<Slot> slots;
    std::unordered_map<const Component*, std::vector<uint64_t>> byOwner;
    uint64_t nextId = 1;
    bool anyCancelled = false;

    void Add(const Component& owner, Entry entry);
    /// Calls f(entry) for each live entry `owner` started.
    template <class F>
    void ForOwner(const Component& owner, F f) const;
    /// Marks the owner's entries cancelled and forgets the owner.
    void CancelOwner(const Component& owner);
    /// Drops cancelled entries, calling onRemove(entry) for each first.
    template <class F>
    void Sweep(F onRemove);
  };

  void Resume(size_t index);
  void SweepRoutines();

  Engine& engine_;
  OwnedList<RoutineEntry> routines_;
  OwnedList<Invocation> invokes_;
  int routineDepth_ = 0;
  int invokeDepth_ = 0;
};

}  // namespace tarn
