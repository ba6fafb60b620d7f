#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/content/Content.h"
#include "platform/core/DataAsset.h"

namespace tarn {

namespace {

// `root` and its descendants, parents before children, siblings in order.
std::vector<GameObject*> Hierarchy(GameObject& root) {
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    order.push_back(go);
    const auto& kids = go->GetTransform().Children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
  }
  return order;
}

}  // namespace

Engine::Engine() : prefs_(log_), trace_(clock_) {
  log_.AddSink([this](const LogEntry& e) {
    trace_.LogLine(e.level == LogLevel::Error, e.message, e.object, e.component);
  });
  prefs_.SetWriteObserver(
      [this](const std::string& key, const Json& value) { trace_.Pref(key, value); });
}

Engine::~Engine() {
  // Scene objects go through their OnDisable/OnDestroy like at a scene unload, so
  // that components may rely on that pairing.
  for (auto& o : objects_) {
    if (o && o->GetTransform().Parent() == nullptr && !o->destroying_) Destroy(*o);
  }
  ProcessDestroyQueue();
  for (auto& r : routines_) r.handle.destroy();
  routines_.clear();
  for (auto& p : prototypes_)
    if (p) ReleaseObject(*p);
  for (auto& a : assets_) handles_.Release(*a);
  prefs_.Flush();
}

void Engine::SetContent(std::unique_ptr<Content> content) {
  content_ = std::move(content);
}

void Engine::AddStageHook(FrameStage stage, std::function<void()> hook) {
  hooks_[static_cast<int>(stage)].push_back(std::move(hook));
}

// ------------------------------------------------------------------------------ objects

void Engine::Adopt(Object& object) {
  handles_.Register(object);
  for (const FieldInfo* f : object.GetKind().EventFields()) f->Bind(object, this);
}

GameObject& Engine::NewObject(std::string name, Transform* parent, ObjectState state) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this));
  GameObject& go = *owned;
  go.name_ = std::move(name);
  go.loading_ = state == ObjectState::Staged;
  go.prototype_ = state == ObjectState::Prototype;
  if (go.prototype_) {
    prototypes_.push_back(std::move(owned));
  } else {
    go.index_ = objects_.size();
    objects_.push_back(std::move(owned));
  }
  Adopt(go);
  ComponentPtr transform = MakeComponent(Transform::StaticKind());
  transform->gameObject_ = &go;
  Adopt(*transform);
  go.components_.push_back(std::move(transform));
  if (parent != nullptr) {
    Transform& t = go.GetTransform();
    t.parent_ = parent;
    parent->children_.push_back(&t);
  }
  return go;
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  GameObject& go = NewObject(std::move(name), parent, ObjectState::Live);
  RefreshHierarchy(go);
  return go;
}

GameObject& Engine::CreateStaged(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, ObjectState::Staged);
}

GameObject& Engine::CreatePrototype(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, ObjectState::Prototype);
}

DataAsset& Engine::CreateAsset(const Kind& kind, std::string name) {
  assert(kind.Category() == KindCategory::DataAsset && !kind.IsAbstract() &&
         "CreateAsset needs a concrete data asset kind");
  auto* asset = static_cast<DataAsset*>(kind.Create().release());
  asset->name_ = std::move(name);
  asset->engine_ = this;
  assets_.emplace_back(asset);
  Adopt(*asset);
  return *asset;
}

ComponentPtr Engine::MakeComponent(const Kind& kind) {
  assert(kind.Category() == KindCategory::Component && !kind.IsAbstract() &&
         "components are made from concrete component kinds");
  void* storage = pool_.Allocate(kind.Size(), kind.Alignment());
  return ComponentPtr(static_cast<Component*>(kind.Construct(storage)), ComponentDeleter{&pool_});
}

Component& Engine::AddComponent(GameObject& object, const Kind& kind) {
  ComponentPtr owned = MakeComponent(kind);
  Component* component = owned.get();
  component->gameObject_ = &object;
  object.components_.push_back(std::move(owned));
  Adopt(*component);
  if (!object.loading_ && !object.prototype_) Refresh(*component);
  return *component;
}

void Engine::ActivateLoaded(GameObject& root) {
  for (GameObject* go : Hierarchy(root)) go->loading_ = false;
  RefreshHierarchy(root);
}

void Engine::DiscardStaged(GameObject& root) {
  const std::vector<GameObject*> all = Hierarchy(root);
  root.GetTransform().Unlink();
  for (GameObject* go : all) ReleaseObject(*go);
}

// The one place that decides lifecycle transitions of a component.
void Engine::Refresh(Component& c) {
  GameObject& go = *c.gameObject_;
  const bool objectLive = go.activeInHierarchy_ && !go.loading_ && !go.prototype_;
  if (objectLive && !c.awoken_ && !c.destroying_) {
    c.awoken_ = true;
    CallLifecycle(c, &Component::Awake, "Awake");
  }
  const bool shouldLive = objectLive && go.activeInHierarchy_ && c.enabled_ && !c.destroying_;
  if (shouldLive && !c.live_) {
    c.live_ = true;
    CallLifecycle(c, &Component::OnEnable, "OnEnable");
    if (!c.live_) return;  // OnEnable switched it off again
    if (!c.started_) {
      if (!c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
      }
    } else {
      AddToLists(c);
    }
  } else if (!shouldLive && c.live_) {
    c.live_ = false;
    RemoveFromLists(c);
    CallLifecycle(c, &Component::OnDisable, "OnDisable");
  }
}

void Engine::RefreshHierarchy(GameObject& root) {
  const std::vector<GameObject*> order = Hierarchy(root);
  for (GameObject* go : order) {
    const Transform* parent = go->GetTransform().parent_;
    const bool parentActive = parent == nullptr || parent->GetGameObject().activeInHierarchy_;
    const bool was = go->activeInHierarchy_;
    go->activeInHierarchy_ = go->activeSelf_ && parentActive && !go->prototype_;
    if (was && !go->activeInHierarchy_) {
      for (auto& c : go->components_) {
        StopRoutines(*c);
        CancelInvokes(*c);
      }
    }
  }
  for (GameObject* go : order) {
    if (!go->Alive()) continue;
    // Index loop: Awake may add components to its own object.
    for (size_t i = 0; i < go->components_.size(); ++i) Refresh(*go->components_[i]);
  }
}

void Engine::SetActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  if (!object.loading_ && !object.prototype_) RefreshHierarchy(object);
}

void Engine::SetEnabled(Component& component, bool enabled) {
  if (component.enabled_ == enabled) return;
  component.enabled_ = enabled;
  GameObject& go = *component.gameObject_;
  if (!go.loading_ && !go.prototype_) Refresh(component);
}

void Engine::OnReparented(GameObject& object) {
  if (!object.loading_ && !object.prototype_) RefreshHierarchy(object);
}

void Engine::CallLifecycle(Component& c, void (Component::*call)(), const char* name) {
  try {
    (c.*call)();
  } catch (...) {
    ReportFailure(&c, name, std::current_exception());
  }
}

void Engine::ReportFailure(const Object* target, std::string_view what, std::exception_ptr error) {
  std::string message;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "unknown exception in " + std::string(what);
  }
  std::string object;
  std::string component;
  if (const auto* c = dynamic_cast<const Component*>(target)) {
    object = c->GetGameObject().Path();
    component = std::string(c->GetKind().Name());
  } else if (target != nullptr) {
    object = target->DebugName();
  }
  log_.Error(std::move(message), std::move(object), std::move(component));
}

// ------------------------------------------------------------------------ update lists

void Engine::AddToLists(Component& c) {
  const uint32_t mask = c.GetKind().Lifecycle();
  const uint32_t bits[kListCount] = {kOverridesUpdate, kOverridesLateUpdate, kOverridesFixedUpdate};
  for (int l = 0; l < kListCount; ++l) {
    if ((mask & bits[l]) == 0 || c.listSlot_[l] >= 0) continue;
    c.listSlot_[l] = static_cast<int32_t>(lists_[l].size());
    lists_[l].push_back(&c);
  }
}

void Engine::RemoveFromLists(Component& c) {
  for (int l = 0; l < kListCount; ++l) {
    if (c.listSlot_[l] < 0) continue;
    lists_[l][static_cast<size_t>(c.listSlot_[l])] = nullptr;
    c.listSlot_[l] = -1;
    listDirty_[l] = true;
  }
}

void Engine::CompactList(List l) {
  if (!listDirty_[l] || listDepth_[l] > 0) return;
  auto& list = lists_[l];
  size_t out = 0;
  for (Component* c : list) {
    if (c == nullptr) continue;
    c->listSlot_[l] = static_cast<int32_t>(out);
    list[out++] = c;
  }
  list.resize(out);
  listDirty_[l] = false;
}

template <Engine::List L, void (Component::*Call)()>
void Engine::RunList(const char* name) {
  auto& list = lists_[L];
  ++listDepth_[L];
  // Components that join during the loop wait for the next one.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c == nullptr) continue;
    try {
      (c->*Call)();
    } catch (...) {
      ReportFailure(c, name, std::current_exception());
    }
  }
  --listDepth_[L];
  CompactList(L);
}

void Engine::RunStarts() {
  std::vector<Handle<Component>> queue;
  queue.swap(startQueue_);
  for (const auto& h : queue) {
    Component* c = h.Get();
    if (c == nullptr || !c->startQueued_) continue;
    c->startQueued_ = false;
    if (!c->live_ || c->started_) continue;
    c->started_ = true;
    CallLifecycle(*c, &Component::Start, "Start");
    if (c->Alive() && c->live_) AddToLists(*c);
  }
}

// ---------------------------------------------------------------- routines and invokes

void Engine::StartRoutine(Component& owner, Routine routine) {
  if (!routine.Valid()) return;
  if (!owner.gameObject_->activeInHierarchy_ || owner.destroying_) {
    log_.Error(owner.destroying_
                   ? "Routine could not be started because the component is being destroyed"
                   : "Routine could not be started because the object is inactive",
               owner.gameObject_->Path(), std::string(owner.GetKind().Name()));
    return;
  }
  routines_.push_back({&owner, routine.Release(), 0.0, 0, false});
  ResumeRoutine(routines_.back());
}

// Resumes one routine by index-stable copy: routines_ may grow while it runs.
void Engine::ResumeRoutine(RoutineEntry& entryRef) {
  const Routine::Handle h = entryRef.handle;
  Component* owner = entryRef.owner;
  ++routineDepth_;
  h.promise().wait = Routine::Wait::None;
  h.resume();
  --routineDepth_;
  auto it = std::find_if(routines_.begin(), routines_.end(),
                         [h](const RoutineEntry& e) { return e.handle == h; });
  if (it == routines_.end()) return;
  if (h.promise().error) {
    ReportFailure(owner, "routine", h.promise().error);
    h.promise().error = nullptr;
    it->cancelled = true;
    routineCancelled_ = true;
    return;
  }
  if (h.done()) {
    it->cancelled = true;
    routineCancelled_ = true;
    return;
  }
  it->suspendFrame = clock_.FrameCount();
  it->wakeTime = h.promise().wait == Routine::Wait::Seconds
                     ? clock_.Time() + static_cast<double>(h.promise().seconds)
                     : -std::numeric_limits<double>::infinity();
}

void Engine::StopRoutines(Component& owner) {
  for (auto& r : routines_) {
    if (r.owner == &owner && !r.cancelled) {
      r.cancelled = true;
      routineCancelled_ = true;
    }
  }
  if (routineDepth_ == 0) SweepRoutines();
}

void Engine::SweepRoutines() {
  if (!routineCancelled_ || routineDepth_ > 0) return;
  for (auto& r : routines_)
    if (r.cancelled) r.handle.destroy();
  std::erase_if(routines_, [](const RoutineEntry& r) { return r.cancelled; });
  routineCancelled_ = false;
}

void Engine::Invoke(Component& owner, std::string_view name, float delay, float rate) {
  const OperationInfo* op = nullptr;
  for (const OperationInfo* candidate : owner.GetKind().FindOperations(name))
    if (candidate->paramType == nullptr) op = candidate;
  if (op == nullptr) {
    log_.Error("Trying to invoke \"" + std::string(name) + "\": " +
                   std::string(owner.GetKind().Name()) + " has no such operation without argument",
               owner.gameObject_->Path(), std::string(owner.GetKind().Name()));
    return;
  }
  if (!owner.gameObject_->activeInHierarchy_ || owner.destroying_) return;
  invocations_.push_back({Handle<Component>(&owner), op,
                          clock_.Time() + static_cast<double>(std::max(delay, 0.0f)),
                          rate > 0.0f ? rate : -1.0f, false});
}

void Engine::CancelInvokes(Component& owner) {
  for (auto& inv : invocations_)
    if (inv.owner.Get() == &owner) inv.cancelled = true;
}

bool Engine::IsInvoking(const Component& owner, std::string_view name) const {
  for (const auto& inv : invocations_)
    if (!inv.cancelled && inv.owner.Get() == &owner && inv.operation->name == name) return true;
  return false;
}

void Engine::RunRoutinesAndInvokes() {
  const double now = clock_.Time();
  const uint64_t frame = clock_.FrameCount();
  // Routines started in this phase wait for the next frame.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    RoutineEntry& r = routines_[i];
    if (r.cancelled || r.suspendFrame >= frame || now < r.wakeTime) continue;
    ResumeRoutine(r);
  }
  SweepRoutines();

  const size_t m = invocations_.size();
  for (size_t i = 0; i < m; ++i) {
    if (invocations_[i].cancelled || now < invocations_[i].due) continue;
    Component* c = invocations_[i].owner.Get();
    const OperationInfo* op = invocations_[i].operation;
    if (invocations_[i].rate > 0.0f) {
      invocations_[i].due += static_cast<double>(invocations_[i].rate);
    } else {
      invocations_[i].cancelled = true;
    }
    if (c == nullptr) continue;
    try {
      op->invoke(*c, nullptr);
    } catch (...) {
      ReportFailure(c, op->name, std::current_exception());
    }
  }
  std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled || !inv.owner; });

  for (auto& d : delayedDestroys_) {
    if (now < d.due) continue;
    if (Object* o = d.target.Get()) Destroy(*o);
    d.target.Reset();
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target.IsSet(); });
}

// -------------------------------------------------------------------------- destruction

void Engine::Destroy(Object& target, float delay) {
  if (!target.Alive()) return;
  if (delay > 0.0f) {
    delayedDestroys_.push_back(
        {Handle<Object>(&target), clock_.Time() + static_cast<double>(delay)});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(&target)) {
    if (go->destroying_ || go->prototype_) return;
    go->destroying_ = true;
  } else if (auto* c = dynamic_cast<Component*>(&target)) {
    if (c->destroying_) return;
    if (dynamic_cast<Transform*>(c) != nullptr) {
      log_.Error("A Transform cannot be destroyed on its own; destroy its object instead",
                 c->gameObject_->Path(), "Transform");
      return;
    }
    c->destroying_ = true;
  } else {
    return;  // data assets live as long as the engine
  }
  destroyQueue_.emplace_back(&target);
}

void Engine::ProcessDestroyQueue() {
  while (!destroyQueue_.empty()) {
    std::vector<Handle<Object>> queue;
    queue.swap(destroyQueue_);
    for (const auto& h : queue) {
      Object* o = h.Get();
      if (o == nullptr) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyNow(*go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyNow(*c);
      }
    }
  }
  if (deadObjects_ > 64 && deadObjects_ * 2 > objects_.size()) {
    size_t out = 0;
    for (auto& o : objects_) {
      if (!o) continue;
      o->index_ = out;
      objects_[out++] = std::move(o);
    }
    objects_.resize(out);
    deadObjects_ = 0;
  }
}

void Engine::DestroyNow(Component& c) {
  Refresh(c);
  if (c.awoken_) CallLifecycle(c, &Component::OnDestroy, "OnDestroy");
  StopRoutines(c);
  CancelInvokes(c);
  RemoveFromLists(c);
  handles_.Release(c);
  auto& list = c.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(GameObject& root) {
  const std::vector<GameObject*> order = Hierarchy(root);
  for (GameObject* go : order) {
    go->destroying_ = true;
    for (auto& c : go->components_) c->destroying_ = true;
  }
  for (GameObject* go : order)
    for (size_t i = 0; i < go->components_.size(); ++i) Refresh(*go->components_[i]);
  for (GameObject* go : order)
    for (size_t i = 0; i < go->components_.size(); ++i)
      if (go->components_[i]->awoken_)
        CallLifecycle(*go->components_[i], &Component::OnDestroy, "OnDestroy");
  root.GetTransform().Unlink();
  for (GameObject* go : order) ReleaseObject(*go);
}

// Ends the identity of an object and its components and deletes it. Its children
// must be released too (by the caller), as they are owned by the engine's list.
void Engine::ReleaseObject(GameObject& go) {
  for (auto& c : go.components_) {
    StopRoutines(*c);
    CancelInvokes(*c);
    RemoveFromLists(*c);
    handles_.Release(*c);
  }
  handles_.Release(go);
  SweepRoutines();
  if (go.prototype_) {
    for (auto& p : prototypes_)
      if (p.get() == &go) p.reset();
    return;
  }
  assert(objects_[go.index_].get() == &go);
  objects_[go.index_].reset();
  ++deadObjects_;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  object.GetTransform().Root().GetGameObject().keepOnLoad_ = true;
}

// -------------------------------------------------------------------------- instantiate

GameObject& Engine::Clone(const GameObject& original, Transform* parent, RemapTable& table,
                          std::vector<Component*>& cloned, ObjectState state) {
  GameObject& copy = NewObject(original.name_, parent, state);
  copy.components_.reserve(original.components_.size());
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  table.Add(original, copy);
  const Transform& from = original.GetTransform();
  Transform& to = copy.GetTransform();
  to.localPosition_ = from.localPosition_;
  to.localRotation_ = from.localRotation_;
  to.localScale_ = from.localScale_;
  table.Add(from, to);
  for (size_t i = 1; i < original.components_.size(); ++i) {
    const Component& src = *original.components_[i];
    if (src.destroying_) continue;
    Component& dst = AddComponent(copy, src.GetKind());
    for (const FieldInfo* f : src.GetKind().AllFields()) f->Copy(src, dst);
    table.Add(src, dst);
    cloned.push_back(&dst);
  }
  for (const Transform* child : from.children_)
    if (!child->GetGameObject().destroying_)
      Clone(child->GetGameObject(), &to, table, cloned, state);
  return copy;
}

GameObject& Engine::CloneStaged(const GameObject& original, Transform* parent, RemapTable& table,
                                bool asPrototype) {
  std::vector<Component*> cloned;
  GameObject& copy = Clone(original, parent, table, cloned,
                           asPrototype ? ObjectState::Prototype : ObjectState::Staged);
  for (Component* c : cloned)
    for (const FieldInfo* f : c->GetKind().ReferenceFields()) f->Remap(*c, table);
  return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent) {
  RemapTable table;
  GameObject& copy = CloneStaged(original, parent, table, false);
  ActivateLoaded(copy);
  return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
  RemapTable table;
  GameObject& copy = CloneStaged(original, parent, table, false);
  copy.GetTransform().SetPositionAndRotation(position, rotation);
  ActivateLoaded(copy);
  return copy;
}

// ------------------------------------------------------------------------------- search

std::vector<Component*> Engine::FindObjectsOfKind(const Kind& kind) const {
  std::vector<Component*> out;
  for (const auto& o : objects_) {
    if (!o || o->destroying_ || !o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components())
      if (c->GetKind().IsA(kind)) out.push_back(c.get());
  }
  return out;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && !o->destroying_ && o->ActiveInHierarchy() && o->CompareTag(tag))
      out.push_back(o.get());
  return out;
}

GameObject* Engine::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o && !o->destroying_ && o->ActiveInHierarchy() && o->Name() == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && !o->loading_) out.push_back(o.get());
  return out;
}

// ------------------------------------------------------------------------------- scenes

void Engine::LoadScene(std::string name) {
  pendingScene_ = std::move(name);
}

void Engine::UnloadCurrentScene() {
  for (auto& o : objects_)
    if (o && !o->keepOnLoad_ && !o->loading_ && o->GetTransform().Parent() == nullptr) Destroy(*o);
  ProcessDestroyQueue();
}

bool Engine::LoadSceneNow(const std::string& name) {
  if (content_ == nullptr) {
    log_.Error("Scene \"" + name + "\" cannot be loaded: no content folder is set");
    ++failedSceneLoads_;
    return false;
  }
  std::vector<GameObject*> roots;
  if (!content_->StageScene(name, *this, roots)) {
    ++failedSceneLoads_;
    return false;
  }
  UnloadCurrentScene();
  activeScene_ = name;
  clock_.MarkLevelLoaded();
  trace_.Scene(name);
  for (GameObject* root : roots)
    if (root->Alive()) ActivateLoaded(*root);
  return true;
}

// -------------------------------------------------------------------------------- frame

void Engine::Frame(float unscaledDelta) {
  clock_.BeginFrame(unscaledDelta);
  for (auto& hook : hooks_[static_cast<int>(FrameStage::Input)]) hook();
  while (clock_.TakeFixedStep()) {
    RunList<kFixed, &Component::FixedUpdate>("FixedUpdate");
    for (auto& hook : hooks_[static_cast<int>(FrameStage::PhysicsStep)]) hook();
  }
  RunStarts();
  RunList<kUpdate, &Component::Update>("Update");
  RunRoutinesAndInvokes();
  RunList<kLate, &Component::LateUpdate>("LateUpdate");
  for (auto& hook : hooks_[static_cast<int>(FrameStage::Draw)]) hook();
  ProcessDestroyQueue();
  if (!pendingScene_.empty()) {
    const std::string scene = std::exchange(pendingScene_, {});
    LoadSceneNow(scene);
  }
  if (prefs_.Dirty()) prefs_.Flush();
}

}  // namespace tarn
