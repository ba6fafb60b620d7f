/*
 * Owns scene objects in one list and prototypes in another, and edits both ends of a parent link
 * together. Adopt writes an object's position into index_, Delete empties that slot without
 * shifting the rest, and Compact later closes the gaps and rewrites the positions. Callers ask
 * MayLink before Link, which takes the child off its old parent and appends it to the new one.
 * Delete comes last, once the object has neither parent nor children.
 */
#include "platform/core/ObjectStore.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tarn {

namespace {

// Walks from t up to its root, so an object under a dying ancestor counts too; null gives false,
// which lets MayLink go on with a null parent.
bool InDestruction(const Transform* t) {
  for (; t != nullptr; t = t->Parent())
    if (t->GetGameObject().Stage() == ObjectStage::Dying) return true;
  return false;
}

}  // namespace

ObjectStore::~ObjectStore() {
  // Children first would need a walk; links are plain pointers, so order does not matter
  // once nothing reads them.
  objects_.clear();
  prototypes_.clear();
}

GameObject& ObjectStore::Adopt(std::unique_ptr<GameObject> object) {
  GameObject& go = *object;
  if (go.stage_ == ObjectStage::Prototype) {
    go.index_ = prototypes_.size();
    prototypes_.push_back(std::move(object));
  } else {
    go.index_ = objects_.size();
    objects_.push_back(std::move(object));
  }
  return go;
}

void ObjectStore::Delete(GameObject& go) {
  assert(go.GetTransform().Parent() == nullptr && go.GetTransform().ChildCount() == 0 &&
         "an object is deleted only once unlinked");
  // A discarded prototype is no longer marked as one: its place tells.
  const bool prototype = go.index_ < prototypes_.size() && prototypes_[go.index_].get() == &go;
  // index_ is a position in either list, so the pointer has to match as well: a scene object with
  // index 3 finds another object, or none, at prototypes_[3] and is looked up in objects_.
  auto& list = prototype ? prototypes_ : objects_;
  assert(go.index_ < list.size() && list[go.index_].get() == &go);
  list[go.index_].reset();
  ++gaps_;
}

void ObjectStore::Compact() {
  // Goes on only with at least 64 gaps that make up half of all slots or more: 64 gaps in 200
  // slots stay, since 128 < 200, while 100 gaps are closed.
  if (gaps_ < 64 || gaps_ * 2 < objects_.size() + prototypes_.size()) return;
  for (auto* list : {&objects_, &prototypes_}) {
    size_t out = 0;
    for (auto& o : *list) {
      if (!o) continue;
      // Until the first gap, out equals the old position and the unique_ptr is moved onto itself,
      // which keeps its object.
      o->index_ = out;
      (*list)[out++] = std::move(o);
    }
    list->resize(out);
  }
  gaps_ = 0;
}

bool ObjectStore::MayLink(const Transform& child, const Transform* parent) const {
  // Staying put is allowed even during a destruction, since Link then returns without changing
  // anything.
  if (parent == child.Parent()) return true;
  if (InDestruction(&child) || InDestruction(parent)) return false;
  if (parent == nullptr) return true;
  return !parent->IsChildOf(child) && &parent->GetEngine() == &child.GetEngine() &&
         parent->GetGameObject().IsPrototype() == child.GetGameObject().IsPrototype();
}

void ObjectStore::Detach(Transform& child) {
  if (Transform* old = child.parent_) {
    auto& siblings = old->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &child), siblings.end());
    child.parent_ = nullptr;
  }
}

void ObjectStore::Link(Transform& child, Transform* parent) {
  assert(MayLink(child, parent) && "Link refused: check MayLink first");
  if (parent == child.parent_) return;
  Detach(child);
  child.parent_ = parent;
  if (parent != nullptr) parent->children_.push_back(&child);
  assert(CheckLinks(child.GetGameObject()).empty());
  assert(parent == nullptr || CheckLinks(parent->GetGameObject()).empty());
}

std::vector<GameObject*> ObjectStore::Subtree(const GameObject& root) {
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{const_cast<GameObject*>(&root)};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    order.push_back(go);
    const auto& kids = go->GetTransform().Children();
    // Pushed last to first, so that the first child is popped next: children A and B come out as
    // A, A's descendants, B.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
  }
  return order;
}

std::string ObjectStore::CheckLinks(const GameObject& go) {
  const Transform& t = go.GetTransform();
  if (const Transform* p = t.Parent()) {
    if (std::count(p->Children().begin(), p->Children().end(), &t) != 1)
      return go.Path() + ": its parent does not list it exactly once";
    if (p->GetGameObject().IsPrototype() != go.IsPrototype())
      return go.Path() + ": linked across a prototype boundary";
    if (p->GetGameObject().Stage() == ObjectStage::Dying && go.Stage() != ObjectStage::Dying)
      return go.Path() + ": a live object under one that is being destroyed";
  }
  for (const Transform* c : t.Children())
    if (c->Parent() != &t) return go.Path() + ": lists a child that names another parent";
  // A loop further up that does not pass through t is missed by a == &t; the cap of 2^24 steps
  // ends the walk there.
  size_t depth = 0;
  for (const Transform* a = t.Parent(); a != nullptr; a = a->Parent())
    if (a == &t || ++depth > (1u << 24)) return go.Path() + ": is its own ancestor";
  return {};
}

std::string ObjectStore::CheckInvariants() const {
  for (const auto* list : {&objects_, &prototypes_})
    for (size_t i = 0; i < list->size(); ++i) {
      const GameObject* go = (*list)[i].get();
      if (go == nullptr) continue;
      if (go->index_ != i) return go->Path() + ": the store's index is stale";
      if (!go->Alive()) return go->Path() + ": kept after its identity was released";
      if (std::string broken = CheckLinks(*go); !broken.empty()) return broken;
      for (const Transform* c : go->GetTransform().Children())
        if (!c->GetGameObject().Alive()) return go->Path() + ": lists a released child";
    }
  return {};
}

}  // namespace tarn
