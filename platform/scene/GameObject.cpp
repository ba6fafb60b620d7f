/*
 * Looks up an object's components and spells out its place in the hierarchy, while changes of
 * activity and new components go to the engine. The first entry of components_ must be the
 * Transform: GetTransform casts it unchecked, and Path climbs the parents from it.
 */
#include "platform/scene/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/core/ObjectPool.h"

namespace tarn {

TARN_DEFINE_KIND(GameObject) {
  kind.Op<&GameObject::SetActive>("SetActive");
}

GameObject::~GameObject() = default;

void ComponentDeleter::operator()(Component* component) const {
  // Read before the destructor runs, since the kind comes from the living object and the pool
  // needs the size again.
  const size_t size = component->GetKind().Size();
  component->~Component();
  pool->Free(component, size);
}

bool GameObject::IsGone(const Component& c) {
  return !c.Alive();
}

void GameObject::SetActive(bool active) {
  engine_->SetActive(*this, active);
}

void GameObject::SetLayer(int layer) {
  layer_ = layer;
  // What the physics world filters by: it must look again.
  engine_->NotePlacementChange();
}

Transform& GameObject::GetTransform() const {
  return static_cast<Transform&>(*components_.front());
}

Component* GameObject::GetComponent(const Kind& kind) const {
  // Passes over matches that are no longer alive, so a later living one can be found.
  for (const auto& c : components_)
    if (c->GetKind().IsA(kind) && c->Alive()) return c.get();
  return nullptr;
}

Component* GameObject::GetComponent(std::string_view kindName) const {
  for (const auto& c : components_)
    if (c->GetKind().IsA(kindName) && c->Alive()) return c.get();
  return nullptr;
}

Component& GameObject::AddComponent(const Kind& kind) {
  return engine_->AddComponent(*this, kind);
}

std::string GameObject::Path() const {
  std::string path = name_;
  // Each parent goes in front: C, then B/C, then A/B/C.
  for (const Transform* p = GetTransform().Parent(); p != nullptr; p = p->Parent())
    path = p->GetGameObject().Name() + "/" + path;
  return path;
}

}  // namespace tarn
