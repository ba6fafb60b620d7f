/*
 * Owns and runs the whole object world: it creates objects, components and data assets, clones
 * hierarchies, drives each frame and tears everything down. An object goes into the store, gets
 * its handle registration in Adopt, and then waits as staged, serves as a prototype or goes live.
 * Only live objects are handed to the lifecycle scheduler for refreshing. Destroy merely marks and
 * queues; ProcessDestroyQueue later runs the callbacks and frees the memory, normally near the end
 * of Frame, after drawing. Cloning and loading share one order: build staged, fix references, then
 * activate, so that callbacks meet a finished hierarchy.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/content/Content.h"
#include "platform/core/DataAsset.h"
#include "platform/core/ReentrancyGuard.h"
#include "platform/haptics/DesktopHaptics.h"

namespace tarn {

Engine::Engine() : prefs_(log_), trace_(clock_) {
  // Log entries are copied into the trace, so failures reported through ReportFailure show up
  // there as well.
  log_.AddSink([this](const LogEntry& e) {
    trace_.LogLine(LogLevelName(e.level), e.message, e.object, e.component);
  });
  prefs_.SetWriteObserver(
      [this](const std::string& key, const Json& value) { trace_.Pref(key, value); });
}

// Teardown runs here, while the members it uses still exist. After an explicit Shutdown this call
// does no further work.
Engine::~Engine() {
  Shutdown();
}

// The first call returns the result of the final Flush. Later calls skip the teardown and return
// true when no preference is left unwritten.
bool Engine::Shutdown() {
  if (shutDown_) return !prefs_.Dirty();
  shutDown_ = true;
  // Everything leaves together: no contact or zone ends for anyone to hear of.
  physics_.EndPairsLeavingTogether([](const GameObject&) { return true; });
  // Scene objects go through their OnDisable/OnDestroy like at a scene unload, so
  // that components may rely on that pairing. Callbacks may create further roots.
  for (int round = 0; round < 8; ++round) {
    // The fixed number of rounds guarantees an end even if each destroyed root creates another one
    // in its callbacks; the root made in the eighth round then falls to the discard step below.
    bool any = false;
    for (const auto& o : store_.Objects())
      if (o && o->GetTransform().Parent() == nullptr && !o->IsDestroying()) {
        // Destroy only marks and queues, so the store can be walked here without changing
        // underneath the loop.
        Destroy(*o);
        any = true;
      }
    if (!any) break;
    ProcessDestroyQueue();
  }
  // Whatever is left (prototypes, objects still staged, roots made by the last round's
  // callbacks) goes without lifecycle calls.
  std::vector<GameObject*> rest;
  // Roots are gathered first because DiscardStaged deletes objects from the store being walked.
  for (const auto& o : store_.Objects())
    if (o && o->GetTransform().Parent() == nullptr) rest.push_back(o.get());
  for (GameObject* go : rest) DiscardStaged(*go);
  // The assets stay owned by assets_; only their handle registrations end here.
  for (auto& a : assets_) handles_.Release(*a);
  return prefs_.Flush();
}

// A null content is accepted and leaves the clock and physics settings as they were.
void Engine::SetContent(std::unique_ptr<Content> content) {
  content_ = std::move(content);
  // Once per content, not per scene: what code changes at run time outlasts loads.
  if (content_) content_->ApplyPhysics(clock_, physics_);
}

// The desktop implementation is created on first use, unless SetHaptics supplied another before.
// Setting null makes the next call here create it again. A reference obtained earlier must not be
// used after SetHaptics, which destroys the old object.
Haptics& Engine::GetHaptics() {
  if (!haptics_) haptics_ = std::make_unique<DesktopHaptics>(trace_, clock_);
  return *haptics_;
}

void Engine::SetHaptics(std::unique_ptr<Haptics> haptics) {
  haptics_ = std::move(haptics);
}

// Hooks of one stage run in the order they were added. A hook must not add to the stage now
// running, because Frame is iterating over that very vector.
void Engine::AddStageHook(FrameStage stage, std::function<void()> hook) {
  hooks_[static_cast<int>(stage)].push_back(std::move(hook));
}

// ------------------------------------------------------------------------------ objects

void Engine::Adopt(Object& object) {
  // Objects, components and assets all pass through here once. The matching handles_.Release is in
  // DestroyNow for a single component, in ReleaseObject for an object with its components, and in
  // Shutdown for assets.
  handles_.Register(object);
  for (const FieldInfo* f : object.GetKind().EventFields()) f->Bind(object, this);
}

// Shared by the three creation functions, which differ in the stage they pass. It makes no
// lifecycle refresh itself; that is left to the caller.
GameObject& Engine::NewObject(std::string name, Transform* parent, ObjectStage stage) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this));
  GameObject& go = *owned;
  go.name_ = std::move(name);
  go.stage_ = stage;
  // `go` refers to the heap object, so it stays valid when ownership moves to the store.
  store_.Adopt(std::move(owned));
  Adopt(go);
  // The Transform is added before anything else and so holds index 0 of components_. Clone relies
  // on this when it starts copying components at index 1.
  ComponentPtr transform = MakeComponent(Transform::StaticKind());
  transform->gameObject_ = &go;
  Adopt(*transform);
  go.components_.push_back(std::move(transform));
  if (parent != nullptr) {
    Transform& t = go.GetTransform();
    if (store_.MayLink(t, parent)) {
      store_.Link(t, parent);
    } else {
      log_.Error("\"" + go.name_ + "\" cannot be placed under \"" + parent->GetGameObject().Path() +
                     "\", which is being destroyed; it was made a root object",
                 parent->GetGameObject().Path());
    }
  }
  return go;
}

// Unlike the staged and prototype variants, this object takes part in the lifecycle before the
// function returns.
GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  GameObject& go = NewObject(std::move(name), parent, ObjectStage::Live);
  lifecycle_.RefreshHierarchy(go);
  return go;
}

// The object stays out of the lifecycle until ActivateLoaded makes it live or DiscardStaged
// removes it.
GameObject& Engine::CreateStaged(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, ObjectStage::Staged);
}

// ActivateLoaded changes only staged objects and Destroy ignores prototypes, so a prototype stays
// a passive source for Instantiate.
GameObject& Engine::CreatePrototype(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, ObjectStage::Prototype);
}

DataAsset& Engine::CreateAsset(const Kind& kind, std::string name) {
  assert(kind.Category() == KindCategory::DataAsset && !kind.IsAbstract() &&
         "CreateAsset needs a concrete data asset kind");
  // The category check above is what makes this downcast valid. The raw pointer is owned again
  // once assets_ takes it.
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
  // The component is constructed in place, so the block needs the concrete kind's size and
  // alignment. The deleter carries the pool the block came from. The result has no owner object
  // and no handle registration yet; the caller sets both.
  void* storage = pool_.Allocate(kind.Size(), kind.Alignment());
  return ComponentPtr(static_cast<Component*>(kind.Construct(storage)), ComponentDeleter{&pool_});
}

// The owner is set and the component listed before Adopt and Refresh, so code reached from those
// can already find its object. The returned reference survives later growth of components_, which
// stores pointers.
Component& Engine::AddComponent(GameObject& object, const Kind& kind, bool withRequired) {
  ComponentPtr owned = MakeComponent(kind);
  Component* component = owned.get();
  component->gameObject_ = &object;
  object.components_.push_back(std::move(owned));
  // This list holds raw pointers, so DestroyNow has to take the component out before freeing it.
  if ((kind.Lifecycle() & kOverridesPhysicsCalls) != 0u)
    object.physicsReceivers_.push_back(component);
  Adopt(*component);
  // Staged objects and prototypes take no calls; a dying object's new component
  // never becomes live (the scheduler sees the object's stage).
  if (object.stage_ == ObjectStage::Live) lifecycle_.Refresh(*component);
  if (withRequired) AddRequiredComponents(object);
  return *component;
}

void Engine::AddRequiredComponents(GameObject& object) {
  // By index: what is added here is completed in the same pass, and a cycle of
  // requirements ends because each kind is then present.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    // Say A at index 1 needs B and B needs A. Visiting 1 appends B at index 2; visiting 2 finds A
    // present and adds nothing, so the loop ends.
    for (const Requirement& r : object.components_[i]->GetKind().AllRequirements()) {
      const Kind& required = r.kind();
      // A component of a derived kind meets the requirement. One already marked for destruction
      // does not, since it will soon be gone.
      const bool met = std::any_of(object.components_.begin(), object.components_.end(),
                                   [&](const ComponentPtr& c) {
                                     return !c->destroyRequested_ && c->GetKind().IsA(required);
                                   });
      // Passing false avoids recursion: the new component lies at the end of the list, and the
      // outer loop still reaches it.
      if (!met) AddComponent(object, r.fallback(), false);
    }
  }
}

// The whole subtree becomes live before the first refresh, so a callback on one object never sees
// a sibling still staged. Objects in other stages keep theirs.
void Engine::ActivateLoaded(GameObject& root) {
  const std::vector<GameObject*> order = ObjectStore::Subtree(root);
  for (GameObject* go : order)
    if (go->stage_ == ObjectStage::Staged) go->stage_ = ObjectStage::Live;
  lifecycle_.RefreshHierarchy(order);
}

// Removes a subtree without refreshing or retiring its components. The reverse walk releases
// children before parents, as ReleaseObject requires.
void Engine::DiscardStaged(GameObject& root) {
  const std::vector<GameObject*> order = ObjectStore::Subtree(root);
  for (GameObject* go : order) go->stage_ = ObjectStage::Dying;
  for (auto it = order.rbegin(); it != order.rend(); ++it) ReleaseObject(**it);
}

// The flag is stored in every stage, but only a live object is refreshed now; for a staged one it
// takes effect at ActivateLoaded.
void Engine::SetActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  if (object.stage_ == ObjectStage::Live) lifecycle_.RefreshHierarchy(object);
}

void Engine::SetEnabled(Component& component, bool enabled) {
  if (component.enabled_ == enabled) return;
  component.enabled_ = enabled;
  if (component.gameObject_->stage_ == ObjectStage::Live) lifecycle_.Refresh(component);
}

// A new parent can change whether the object is active in the hierarchy, so the whole subtree is
// evaluated again.
void Engine::OnReparented(GameObject& object) {
  if (object.stage_ == ObjectStage::Live) lifecycle_.RefreshHierarchy(object);
}

void Engine::ReportFailure(const Object* target, std::string_view what, std::exception_ptr error) {
  std::string message;
  try {
    // Rethrowing is how the content of an exception_ptr is reached. `error` must not be null,
    // because rethrowing a null one is undefined. `what` is used only for exceptions not derived
    // from std::exception.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "unknown exception in " + std::string(what);
  }
  std::string object;
  std::string component;
  // A component is logged under its object's path plus its kind name, other objects under their
  // debug name. A null target leaves both texts empty.
  if (const auto* c = dynamic_cast<const Component*>(target)) {
    object = c->GetGameObject().Path();
    component = std::string(c->GetKind().Name());
  } else if (target != nullptr) {
    object = target->DebugName();
  }
  log_.Error(std::move(message), std::move(object), std::move(component));
}

// ---------------------------------------------------------------- routines and invokes

void Engine::StartRoutine(Component& owner, Routine routine) {
  routines_.Start(owner, std::move(routine));
}

void Engine::Invoke(Component& owner, std::string_view name, float delay, float rate) {
  const OperationInfo* op = nullptr;
  // Operations can share a name and differ in their parameter. Only one without a parameter
  // qualifies, and the last such match is taken.
  for (const OperationInfo* candidate : owner.GetKind().FindOperations(name))
    if (candidate->paramType == nullptr) op = candidate;
  if (op == nullptr) {
    log_.Error("Trying to invoke \"" + std::string(name) + "\": " +
                   std::string(owner.GetKind().Name()) + " has no such operation without argument",
               owner.gameObject_->Path(), std::string(owner.GetKind().Name()));
    return;
  }
  // A known operation is dropped silently when its owner is inactive in the hierarchy or going
  // away. The component's own enabled flag is not consulted here.
  if (!owner.gameObject_->activeInHierarchy_ || owner.IsDestroying() ||
      owner.stage_ == ComponentStage::Destroyed)
    return;
  routines_.Invoke(owner, *op, delay, rate);
}

// -------------------------------------------------------------------------- destruction

void Engine::Destroy(Object& target, float delay) {
  if (!target.Alive()) return;
  // At time 10 with a delay of 2.5 the entry is due at 12.5. Until then the target is not marked
  // and behaves normally. A zero or negative delay goes straight on to the queue.
  if (delay > 0.0f) {
    delayedDestroys_.push_back(
        {Handle<Object>(&target), clock_.Time() + static_cast<double>(delay)});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(&target)) {
    // The mark set below makes repeated requests harmless: an object is queued once.
    if (go->IsDestroying() || go->IsPrototype()) return;
    go->destroyRequested_ = true;
  } else if (auto* c = dynamic_cast<Component*>(&target)) {
    if (c->destroyRequested_) return;
    // Every object needs its Transform for as long as it exists, both for its place in the
    // hierarchy and as component 0.
    if (dynamic_cast<Transform*>(c) != nullptr) {
      log_.Error("A Transform cannot be destroyed on its own; destroy its object instead",
                 c->gameObject_->Path(), "Transform");
      return;
    }
    c->destroyRequested_ = true;
  } else {
    return;  // data assets live as long as the engine
  }
  // The queue holds handles, so a target freed before its turn resolves to null and is skipped.
  destroyQueue_.emplace_back(&target);
}

void Engine::RunDelayedDestroys() {
  const double now = clock_.Time();
  for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
    if (now < delayedDestroys_[i].due) continue;
    const Handle<Object> target = delayedDestroys_[i].target;
    // Clearing the handle marks the entry as done for the erase below. If the target is already
    // gone, the entry is simply dropped.
    delayedDestroys_[i].target.Reset();
    if (Object* o = target.Get()) Destroy(*o);
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target.IsSet(); });
}

void Engine::ProcessDestroyQueue() {
  // Destructions asked for by the callbacks of this one join its queue.
  if (destroyDepth_ > 0) return;
  ReentrancyGuard guard(destroyDepth_);
  while (!destroyQueue_.empty()) {
    // Swapping gives this pass a fixed list. Requests made by callbacks land in the emptied member
    // and are taken up by the next turn of the outer loop.
    std::vector<Handle<Object>> queue;
    queue.swap(destroyQueue_);
    for (const auto& h : queue) {
      Object* o = h.Get();
      if (o == nullptr) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        // With a parent and its child both queued, destroying the parent frees the child too, and
        // the child's handle then yields null. The stage check covers objects that are dying but
        // not yet freed.
        if (go->stage_ != ObjectStage::Dying) DestroyNow(*go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (c->gameObject_->stage_ != ObjectStage::Dying) DestroyNow(*c);
      }
    }
  }
  store_.Compact();
}

// Retire comes first, while the component is still registered and attached to its object. Erasing
// the list entry frees the component, so `c` must not be used after that.
void Engine::DestroyNow(Component& c) {
  lifecycle_.Retire(c);
  handles_.Release(c);
  auto& list = c.gameObject_->components_;
  // The position is looked up only after Retire, because callbacks may add components and move the
  // list's storage.
  auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
  std::erase(c.gameObject_->physicsReceivers_, &c);
  if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(GameObject& root) {
  // From here on the subtree neither takes new children nor lets any go, so the list
  // stays the subtree while its callbacks run.
  const std::vector<GameObject*> order = ObjectStore::Subtree(root);
  for (GameObject* go : order) go->stage_ = ObjectStage::Dying;
  // Index loops: callbacks may add components, which take no calls on a dying object.
  for (GameObject* go : order)
    for (size_t i = 0; i < go->components_.size(); ++i) lifecycle_.Refresh(*go->components_[i]);
  // Retiring is a separate pass: every component in the subtree has been refreshed as dying before
  // the first one is retired. Nothing is freed until the last loop, so callbacks can still reach
  // the other objects of the subtree.
  for (GameObject* go : order)
    for (size_t i = 0; i < go->components_.size(); ++i) lifecycle_.Retire(*go->components_[i]);
  assert(ObjectStore::Subtree(root) == order);
  // Children before their parents, so that each leaves an object still linked.
  for (auto it = order.rbegin(); it != order.rend(); ++it) ReleaseObject(**it);
}

// Expects an object whose children are already released. Routines and handles are dropped before
// Delete frees the object together with its components; `go` is invalid afterwards.
void Engine::ReleaseObject(GameObject& go) {
  assert(go.GetTransform().ChildCount() == 0);
  store_.Detach(go.GetTransform());
  for (auto& c : go.components_) {
    routines_.Forget(*c);
    handles_.Release(*c);
  }
  handles_.Release(go);
  store_.Delete(go);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // The flag goes on the root because UnloadScene tests only roots. Calling this for a child
  // therefore keeps its entire hierarchy.
  object.GetTransform().Root().GetGameObject().keepOnLoad_ = true;
}

// -------------------------------------------------------------------------- instantiate

GameObject& Engine::Clone(const GameObject& original, Transform* parent, RemapTable& table,
                          std::vector<Component*>& cloned, ObjectStage stage) {
  // The whole shape is read before the first copy exists: the copy may be placed
  // inside the original, where it would otherwise be copied into itself.
  // Scratch lists kept by the engine: an instantiation per frame should not allocate
  // them anew. Copying makes no lifecycle call, so it never runs inside itself.
  std::vector<CloneNode>& nodes = cloneNodes_;
  std::vector<CloneNode>& stack = cloneStack_;
  nodes.clear();
  stack.assign(1, {&original, 0, nullptr});
  // Children are pushed in reverse so that they pop in their own order. For a root with children A
  // and B, where A has a child A1, nodes becomes root, A, A1, B with parent indexes 0, 0, 1, 0. A
  // parent always precedes its children.
  while (!stack.empty()) {
    // Taken by value, because the pop and the pushes below invalidate references into the stack.
    const CloneNode node = stack.back();
    stack.pop_back();
    const size_t index = nodes.size();
    nodes.push_back(node);
    const auto& kids = node.original->GetTransform().Children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (!(*it)->GetGameObject().IsDestroying())
        stack.push_back({&(*it)->GetGameObject(), index, nullptr});
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    const GameObject& from = *nodes[i].original;
    // The parent's copy already exists, since its index is lower. The parent index stored for node
    // 0 is not used.
    Transform* under = i == 0 ? parent : &nodes[nodes[i].parent].copy->GetTransform();
    GameObject& copy = NewObject(from.name_, under, stage);
    nodes[i].copy = &copy;
    copy.components_.reserve(from.components_.size());
    copy.tag_ = from.tag_;
    copy.layer_ = from.layer_;
    copy.activeSelf_ = from.activeSelf_;
    table.Add(from, copy);
    const Transform& src = from.GetTransform();
    Transform& dst = copy.GetTransform();
    // Local values are copied, so under a different parent the copy may end up elsewhere in the
    // world.
    dst.localPosition_ = src.localPosition_;
    dst.localRotation_ = src.localRotation_;
    dst.localScale_ = src.localScale_;
    table.Add(src, dst);
    for (size_t c = 1; c < from.components_.size(); ++c) {
      const Component& component = *from.components_[c];
      if (component.destroyRequested_) continue;
      // Required components are not added here: those the original has are copied by this same
      // loop.
      Component& made = AddComponent(copy, component.GetKind(), false);
      // Copied references still point into the original hierarchy; CloneStaged redirects them once
      // the table is complete.
      for (const FieldInfo* f : component.GetKind().AllFields()) f->Copy(component, made);
      table.Add(component, made);
      cloned.push_back(&made);
    }
  }
  return *nodes.front().copy;
}

GameObject& Engine::CloneStaged(const GameObject& original, Transform* parent, RemapTable& table,
                                bool asPrototype) {
  std::vector<Component*> cloned;
  GameObject& copy = Clone(original, parent, table, cloned,
                           asPrototype ? ObjectStage::Prototype : ObjectStage::Staged);
  // Remapping waits for the full table because a component may refer to an object that is copied
  // after it.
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
  // The copy is placed before activation, so its first callbacks already see the requested
  // position and rotation.
  copy.GetTransform().SetPositionAndRotation(position, rotation);
  ActivateLoaded(copy);
  return copy;
}

// ------------------------------------------------------------------------------- search

std::vector<Component*> Engine::FindObjectsOfKind(const Kind& kind) const {
  std::vector<Component*> out;
  for (const auto& o : store_.Objects()) {
    if (!Searchable(o.get(), false)) continue;
    // Derived kinds match too, and one object can contribute several components. The results are
    // plain pointers and do not notice a later destruction.
    for (const auto& c : o->Components())
      if (c->GetKind().IsA(kind)) out.push_back(c.get());
  }
  return out;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : store_.Objects())
    if (Searchable(o.get(), false) && o->CompareTag(tag)) out.push_back(o.get());
  return out;
}

// Names need not be unique: the first searchable match in store order wins, and null means there
// is none.
GameObject* Engine::Find(std::string_view name) const {
  for (const auto& o : store_.Objects())
    if (Searchable(o.get(), false) && o->Name() == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  // Only staged objects are left out, so the result can include prototypes.
  for (const auto& o : store_.Objects())
    if (o && o->stage_ != ObjectStage::Staged) out.push_back(o.get());
  return out;
}

// ------------------------------------------------------------------------------- scenes

void Engine::UnloadScene() {
  std::vector<Handle<GameObject>> roots;
  for (const auto& o : store_.Objects())
    if (o && !o->keepOnLoad_ && o->stage_ == ObjectStage::Live &&
        o->GetTransform().Parent() == nullptr)
      roots.emplace_back(o.get());
  // The scene's objects leave together and hear no end of their pairs; a kept object
  // touching one of them survives, and does.
  physics_.EndPairsLeavingTogether([](const GameObject& go) {
    // The keep flag is set on roots, so each object is judged by the top of its hierarchy.
    const Transform* t = &go.GetTransform();
    while (t->Parent() != nullptr) t = t->Parent();
    return !t->GetGameObject().keepOnLoad_;
  });
  for (const auto& root : roots)
    if (GameObject* go = root.Get()) Destroy(*go);
  // Frees the scene now instead of waiting for the end of the frame. When called from a
  // destruction callback it returns at once, and the outer run finishes the queue.
  ProcessDestroyQueue();
}

// -------------------------------------------------------------------------------- frame

void Engine::Frame(float unscaledDelta) {
  if (!clock_.BeginFrame(unscaledDelta) && !badDeltaLogged_) {
    badDeltaLogged_ = true;
    log_.Error("A frame of " + std::to_string(unscaledDelta) +
               " seconds was run as a frame of 0 seconds (frame deltas must be finite and not "
               "negative); later ones are not reported");
  }
  for (auto& hook : hooks_[static_cast<int>(FrameStage::Input)]) hook();
  input_.Sample(clock_.UnscaledDeltaTime());
  // May run several times or not at all in one frame. Hooks of the physics stage run after every
  // step, not once per frame.
  while (clock_.TakeFixedStep()) {
    lifecycle_.RunFixedUpdates();
    physics_.Step(clock_.FixedDeltaTime());
    for (auto& hook : hooks_[static_cast<int>(FrameStage::PhysicsStep)]) hook();
  }
  // Starts come before updates, so a component started in this frame has had its start before
  // RunUpdates.
  lifecycle_.RunStarts();
  lifecycle_.RunUpdates();
  routines_.RunDue();
  // Destructions that fall due here join the queue processed below, in the same frame.
  RunDelayedDestroys();
  for (auto& hook : hooks_[static_cast<int>(FrameStage::Animate)]) hook();
  lifecycle_.RunLateUpdates();
  for (auto& hook : hooks_[static_cast<int>(FrameStage::Camera)]) hook();
  for (auto& hook : hooks_[static_cast<int>(FrameStage::Draw)]) hook();
  // Objects destroyed during the frame stay allocated through the animation, camera and drawing
  // hooks, and are gone before a pending scene loads.
  ProcessDestroyQueue();
  assert(store_.CheckInvariants().empty());
  scenes_.LoadPending();
  // Several preference writes in one frame are flushed together here.
  if (prefs_.Dirty()) prefs_.Flush();
}

}  // namespace tarn
