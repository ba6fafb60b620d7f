/*
 * Runs coroutines and delayed operation calls on behalf of components. Both kinds live in an
 * OwnedList, which pairs slots in id order with an index from owner to ids. Start() runs a routine
 * up to its first wait, and RunDue() later resumes the routines and makes the calls whose time has
 * come. Cancelling only marks an entry; a sweep removes it once no loop or routine is active,
 * because running code relies on slot indexes staying put.
 */
#include "platform/time/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/ReentrancyGuard.h"
#include "platform/scene/Component.h"

namespace tarn {

// ----------------------------------------------------------------------------- OwnedList

template <class Entry>
void RoutineScheduler::OwnedList<Entry>::Add(const Component& owner, Entry entry) {
  // Ids only rise and slots are appended, which keeps slots sorted for the binary searches below.
  const uint64_t id = nextId++;
  slots.push_back({id, &owner, std::move(entry)});
  byOwner[&owner].push_back(id);
}

// Visits the owner's live entries in the order they were added. The callback must not add or
// cancel entries for this owner, as that changes the list being walked.
template <class Entry>
template <class F>
void RoutineScheduler::OwnedList<Entry>::ForOwner(const Component& owner, F f) const {
  auto it = byOwner.find(&owner);
  if (it == byOwner.end()) return;
  for (const uint64_t id : it->second) {
    auto slot = std::lower_bound(slots.begin(), slots.end(), id,
                                 [](const Slot& s, uint64_t v) { return s.id < v; });
    if (slot != slots.end() && slot->id == id && !slot->entry.cancelled) f(slot->entry);
  }
}

template <class Entry>
void RoutineScheduler::OwnedList<Entry>::CancelOwner(const Component& owner) {
  auto it = byOwner.find(&owner);
  if (it == byOwner.end()) return;
  for (const uint64_t id : it->second) {
    auto slot = std::lower_bound(slots.begin(), slots.end(), id,
                                 [](const Slot& s, uint64_t v) { return s.id < v; });
    if (slot != slots.end() && slot->id == id && !slot->entry.cancelled) {
      slot->entry.cancelled = true;
      anyCancelled = true;
    }
  }
  // A component made later at the same address starts a fresh list.
  byOwner.erase(it);
}

// Closes the gaps without reordering: with ids 1, 2, 3 and 2 cancelled, 3 moves to index 1 and the
// size becomes 2.
template <class Entry>
template <class F>
void RoutineScheduler::OwnedList<Entry>::Sweep(F onRemove) {
  if (!anyCancelled) return;
  anyCancelled = false;
  size_t out = 0;
  for (size_t i = 0; i < slots.size(); ++i) {
    Slot& s = slots[i];
    if (!s.entry.cancelled) {
      if (out != i) slots[out] = std::move(s);
      ++out;
      continue;
    }
    onRemove(s.entry);
    // Needed for entries that ended by themselves; CancelOwner() has already dropped its owner's
    // list. A newer list at the same address is unharmed, as ids are not reused.
    if (auto owner = byOwner.find(s.owner); owner != byOwner.end()) {
      std::erase(owner->second, s.id);
      if (owner->second.empty()) byOwner.erase(owner);
    }
  }
  slots.resize(out);
}

// ---------------------------------------------------------------------------- routines

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(engine) {}

// The list owns every released frame, including cancelled ones not yet swept.
RoutineScheduler::~RoutineScheduler() {
  for (auto& s : routines_.slots) s.entry.handle.destroy();
}

void RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return;
  if (!owner.GetGameObject().ActiveInHierarchy() || owner.IsDestroying() ||
      owner.Stage() == ComponentStage::Destroyed) {
    engine_.GetLog().Error(
        owner.IsDestroying() || owner.Stage() == ComponentStage::Destroyed
            ? "Routine could not be started because the component is being destroyed"
            : "Routine could not be started because the object is inactive",
        owner.GetGameObject().Path(), std::string(owner.GetKind().Name()));
    // The parameter still owns the coroutine, so returning destroys it unrun.
    return;
  }
  routines_.Add(owner, {&owner, routine.Release(), 0.0, 0, false});
  Resume(routines_.slots.size() - 1);
}

void RoutineScheduler::Resume(size_t index) {
  // Copied out because the routine may start others, and growing slots would invalidate a
  // reference into it.
  const Routine::Handle h = routines_.slots[index].entry.handle;
  Component* owner = routines_.slots[index].entry.owner;
  {
    // A stop from inside the routine only marks it; the frame is destroyed later.
    ReentrancyGuard guard(routineDepth_);
    // Reset so an old wait is not read again; a suspension that sets none resumes on the next
    // frame.
    h.promise().wait = Routine::Wait::None;
    h.resume();
  }
  // Routines started meanwhile were appended: the index still names this entry.
  RoutineEntry& e = routines_.slots[index].entry;
  if (e.cancelled) return;
  // A coroutine that threw is also done(), so the error has to be checked first.
  if (h.promise().error) {
    const std::exception_ptr error = std::exchange(h.promise().error, nullptr);
    e.cancelled = true;
    routines_.anyCancelled = true;
    engine_.ReportFailure(owner, "routine", error);
    return;
  }
  if (h.done()) {
    e.cancelled = true;
    routines_.anyCancelled = true;
    return;
  }
  const Clock& clock = engine_.Time();
  // A 0.5 s wait begun in frame 7 at time 2.0 ends in the first frame from 8 on whose time is at
  // least 2.5. Without seconds, the wake time of minus infinity leaves only the frame test.
  e.suspendFrame = clock.FrameCount();
  e.wakeTime = h.promise().wait == Routine::Wait::Seconds
                   ? clock.Time() + static_cast<double>(h.promise().seconds)
                   : -std::numeric_limits<double>::infinity();
}

void RoutineScheduler::Stop(Component& owner) {
  routines_.CancelOwner(owner);
  SweepRoutines();
}

void RoutineScheduler::SweepRoutines() {
  // Destroying a coroutine while it runs is undefined, so a stop made from inside one waits for a
  // later sweep.
  if (routineDepth_ > 0) return;
  routines_.Sweep([](RoutineEntry& e) { e.handle.destroy(); });
}

size_t RoutineScheduler::RoutineCount() const {
  size_t n = 0;
  for (const auto& s : routines_.slots) n += s.entry.cancelled ? 0 : 1;
  return n;
}

// ----------------------------------------------------------------------------- invokes

void RoutineScheduler::Invoke(Component& owner, const OperationInfo& operation, float delay,
                              float rate) {
  const double due = engine_.Time().Time() + static_cast<double>(std::max(delay, 0.0f));
  // The operation is kept by address and must outlive the entry. A rate that is not positive is
  // stored as -1, meaning a single call.
  invokes_.Add(owner, {Handle<Component>(&owner), &operation, due,
                       rate > 0.0f ? static_cast<double>(rate) : -1.0, false});
}

void RoutineScheduler::CancelInvokes(Component& owner) {
  invokes_.CancelOwner(owner);
  // During RunDue() a sweep would shift the indexes of its loop, which sweeps at its end anyway.
  if (invokeDepth_ == 0) invokes_.Sweep([](Invocation&) {});
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view operation) const {
  bool found = false;
  invokes_.ForOwner(
      owner, [&](const Invocation& inv) { found = found || inv.operation->name == operation; });
  return found;
}

void RoutineScheduler::RunDue() {
  const double now = engine_.Time().Time();
  const uint64_t frame = engine_.Time().FrameCount();
  {
    ReentrancyGuard guard(routineDepth_);
    // Routines started during the loop lie past n; they have already run to their first wait this
    // frame.
    const size_t n = routines_.slots.size();
    for (size_t i = 0; i < n; ++i) {
      const RoutineEntry& r = routines_.slots[i].entry;
      if (r.cancelled || r.suspendFrame >= frame || now < r.wakeTime) continue;
      Resume(i);
    }
  }
  SweepRoutines();

  {
    ReentrancyGuard guard(invokeDepth_);
    const size_t n = invokes_.slots.size();
    // Calls added by a call wait for the next RunDue(), or one that re-adds itself with no delay
    // would never let the loop end.
    for (size_t i = 0; i < n; ++i) {
      Invocation& inv = invokes_.slots[i].entry;
      if (inv.cancelled || now < inv.due) continue;
      Component* c = inv.owner.Get();
      const OperationInfo* op = inv.operation;
      if (inv.rate > 0.0) {
        // Counted from the due time, not from now, so the rhythm does not drift. With due 1.0 and
        // rate 0.5, a frame at 1.7 calls once and leaves 1.5, so the next frame calls again.
        inv.due += inv.rate;
      } else {
        // Marked before the call, so IsInvoking() no longer counts this entry while its operation
        // runs.
        inv.cancelled = true;
        invokes_.anyCancelled = true;
      }
      // The owner is gone, so a repeating entry has to end here too.
      if (c == nullptr) {
        inv.cancelled = true;
        invokes_.anyCancelled = true;
        continue;
      }
      // `inv` may move from here on: the call can add invokes.
      try {
        // Caught for each call, so one failing operation does not keep the later ones from
        // running.
        op->invoke(*c, nullptr);
      } catch (...) {
        engine_.ReportFailure(c, op->name, std::current_exception());
      }
    }
  }
  invokes_.Sweep([](Invocation&) {});
}

}  // namespace tarn
