/*
 * Refresh compares the stage a component has with the one its object and flags call for, and makes
 * the calls between them. A component live for the first time is queued; RunStarts makes it
 * Running and enters it in the lists that Run walks. Stages are written before the matching
 * handler is called, so a handler that re-enters this class sees the new state. Components store
 * their index in each list and leave by nulling that entry; Compact closes the gaps later.
 */
#include "platform/core/LifecycleScheduler.h"

#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/ObjectStore.h"
#include "platform/core/ReentrancyGuard.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/time/RoutineScheduler.h"

namespace tarn {

namespace {

bool ObjectLive(const GameObject& go) {
  return go.Stage() == ObjectStage::Live && go.ActiveInHierarchy();
}

}  // namespace

LifecycleScheduler::LifecycleScheduler(Engine& engine, RoutineScheduler& routines)
    : engine_(engine), routines_(routines) {}

// Exceptions end here, so the stage and list bookkeeping after a call still runs when the handler
// throws.
void LifecycleScheduler::Call(Component& c, void (Component::*call)(), const char* name) {
  try {
    (c.*call)();
  } catch (...) {
    engine_.ReportFailure(&c, name, std::current_exception());
  }
}

void LifecycleScheduler::Refresh(Component& c) {
  using S = ComponentStage;
  GameObject& go = *c.gameObject_;
  if (c.stage_ == S::Destroyed) return;
  if (c.stage_ == S::Created) {
    // The enabled flag is not tested, so a disabled component on a live object still gets Awake.
    if (!ObjectLive(go) || c.destroyRequested_) return;
    c.stage_ = S::Asleep;
    Call(c, &Component::Awake, "Awake");
    // Awake may have switched it off, deactivated its object or refreshed it already.
  }
  const bool live = c.stage_ == S::StartPending || c.stage_ == S::Running;
  const bool shouldLive = ObjectLive(go) && c.enabled_ && !c.destroyRequested_;
  if (shouldLive && !live) {
    // Paused is given to a component that was Running, so it resumes without a second Start.
    const bool started = c.stage_ == S::Paused;
    c.stage_ = started ? S::Running : S::StartPending;
    c.liveSince_ = engine_.Time().FrameCount();
    Call(c, &Component::OnEnable, "OnEnable");
    // OnEnable may have changed the stage, so it is read again. Switching off and on inside
    // OnEnable can queue the component twice; RunStarts skips the second entry, which is no longer
    // StartPending.
    if (c.stage_ == S::StartPending && !started) {
      startQueue_.emplace_back(&c);
    } else if (c.stage_ == S::Running && started) {
      AddToLists(c);
    }
  } else if (!shouldLive && live) {
    // A component disabled before its Start falls back to Asleep and still gets Start after a
    // later enable.
    c.stage_ = c.stage_ == S::Running ? S::Paused : S::Asleep;
    RemoveFromLists(c);
    Call(c, &Component::OnDisable, "OnDisable");
  }
}

void LifecycleScheduler::RefreshHierarchy(GameObject& root) {
  RefreshHierarchy(ObjectStore::Subtree(root));
}

void LifecycleScheduler::RefreshHierarchy(const std::vector<GameObject*>& order) {
  // Active flags are settled for the whole subtree before any component is refreshed. Parents must
  // come first, since each object reads its parent's new flag.
  for (GameObject* go : order) {
    const Transform* parent = go->GetTransform().Parent();
    const bool parentActive = parent == nullptr || parent->GetGameObject().activeInHierarchy_;
    const bool was = go->activeInHierarchy_;
    go->activeInHierarchy_ = go->activeSelf_ && parentActive && !go->IsPrototype();
    if (was && !go->activeInHierarchy_)
      for (auto& c : go->components_) routines_.Forget(*c);
  }
  for (GameObject* go : order) {
    if (!go->Alive()) continue;
    // Index loop: Awake may add components to its own object.
    for (size_t i = 0; i < go->components_.size(); ++i) Refresh(*go->components_[i]);
  }
}

void LifecycleScheduler::Retire(Component& c) {
  assert(c.destroyRequested_ || c.gameObject_->Stage() == ObjectStage::Dying);
  Refresh(c);  // OnDisable when it was live
  const bool awoken = c.stage_ != ComponentStage::Created;
  // OnDisable may have retired the component already; returning here keeps OnDestroy from running
  // twice.
  if (c.stage_ == ComponentStage::Destroyed) return;
  c.stage_ = ComponentStage::Destroyed;
  if (awoken) Call(c, &Component::OnDestroy, "OnDestroy");
  routines_.Forget(c);
  RemoveFromLists(c);
}

void LifecycleScheduler::RunStarts() {
  std::vector<Handle<Component>> queue;
  // Swapped out first, so components queued by a Start wait for the next RunStarts.
  queue.swap(startQueue_);
  for (const auto& h : queue) {
    Component* c = h.Get();
    if (c == nullptr || c->stage_ != ComponentStage::StartPending) continue;
    c->stage_ = ComponentStage::Running;
    Call(*c, &Component::Start, "Start");
    if (c->Alive() && c->stage_ == ComponentStage::Running) AddToLists(*c);
  }
}

void LifecycleScheduler::AddToLists(Component& c) {
  const uint32_t mask = c.GetKind().Lifecycle();
  const uint32_t bits[kListCount] = {kOverridesUpdate, kOverridesLateUpdate, kOverridesFixedUpdate};
  for (int l = 0; l < kListCount; ++l) {
    if ((mask & bits[l]) == 0 || c.listSlot_[l] >= 0) continue;
    c.listSlot_[l] = static_cast<int32_t>(lists_[l].members.size());
    lists_[l].members.push_back(&c);
  }
}

void LifecycleScheduler::RemoveFromLists(Component& c) {
  for (int l = 0; l < kListCount; ++l) {
    if (c.listSlot_[l] < 0) continue;
    // Nulled, not erased, so a run in progress keeps its indexes and other components' slots stay
    // right.
    lists_[l].members[static_cast<size_t>(c.listSlot_[l])] = nullptr;
    c.listSlot_[l] = -1;
    lists_[l].dirty = true;
  }
}

void LifecycleScheduler::Compact(List l) {
  UpdateList& list = lists_[l];
  if (!list.dirty || list.depth > 0) return;
  size_t out = 0;
  // Order is kept and slots are rewritten: A, null, B becomes A, B, and B's slot goes from 2 to 1.
  for (Component* c : list.members) {
    if (c == nullptr) continue;
    c->listSlot_[l] = static_cast<int32_t>(out);
    list.members[out++] = c;
  }
  list.members.resize(out);
  list.dirty = false;
}

template <LifecycleScheduler::List L, void (Component::*Call)()>
void LifecycleScheduler::Run(const char* name) {
  UpdateList& list = lists_[L];
  {
    ReentrancyGuard guard(list.depth);
    // Components that join during the loop wait for the next one.
    const size_t n = list.members.size();
    for (size_t i = 0; i < n; ++i) {
      // Read by index each time, as a handler may add members and reallocate the vector.
      Component* c = list.members[i];
      if (c == nullptr) continue;
      try {
        (c->*Call)();
      } catch (...) {
        engine_.ReportFailure(c, name, std::current_exception());
      }
    }
  }
  Compact(L);
}

void LifecycleScheduler::RunFixedUpdates() {
  Run<kFixed, &Component::FixedUpdate>("FixedUpdate");
}
void LifecycleScheduler::RunUpdates() {
  Run<kUpdate, &Component::Update>("Update");
}
void LifecycleScheduler::RunLateUpdates() {
  Run<kLate, &Component::LateUpdate>("LateUpdate");
}

}  // namespace tarn
