#pragma once
// GameObject: the engine's entity — a name, a tag, a layer, an active flag of its
// own and an effective one through its parents, a Transform, and components.
// Objects are created and destroyed only through the Engine, which owns them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Kind.h"

namespace tarn {

class Component;
class Engine;
class ObjectPool;
class Transform;

/// Deletes a component whose storage came from the engine's ObjectPool.
struct ComponentDeleter {
  ObjectPool* pool;
  void operator()(Component* component) const;
};
using ComponentPtr = std::unique_ptr<Component, ComponentDeleter>;

/// Where an object stands. Staged objects are being loaded or copied and take no
/// lifecycle calls until activated; prototypes are templates' stored objects, never
/// active; a dying object is inside a destruction that has begun (it refuses new
/// children and cannot be moved out).
enum class ObjectStage : uint8_t { Staged, Prototype, Live, Dying };

class GameObject final : public Object {
  TARN_KIND(GameObject, Object)

 public:
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// "Untagged" unless authored.
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Layer number, 0 ("Default") unless authored.
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  /// Active itself and through every parent (always false for template prototypes).
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() const;
  Engine& GetEngine() const { return *engine_; }

  /// First component of kind T or derived from it, in order; null when none.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !IsGone(*c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !IsGone(*c)) out.push_back(t);
    return out;
  }
  /// First component whose kind is-a `kind`.
  Component* GetComponent(const Kind& kind) const;
  /// First component whose kind or a base kind has the class name `kindName`.
  Component* GetComponent(std::string_view kindName) const;
  const std::vector<ComponentPtr>& Components() const { return components_; }
  /// The components whose kinds take contact and zone calls, in component order: the
  /// physics world reports to these without looking at the rest.
  const std::vector<Component*>& PhysicsReceivers() const { return physicsReceivers_; }

  template <class T>
  T& AddComponent();
  /// Adds a component of a concrete kind; Awake and OnEnable run at once when the
  /// object is active. Programmer error for an abstract kind.
  Component& AddComponent(const Kind& kind);

  /// Names of this object and its parents, joined by "/".
  std::string Path() const;
  std::string DebugName() const override { return Path(); }
  /// A template's stored object: outside every scene, never active, never updated.
  bool IsPrototype() const { return stage_ == ObjectStage::Prototype; }
  /// Destroy() was called (on it or a parent); it goes at the end of the frame.
  bool IsDestroying() const { return destroyRequested_ || stage_ == ObjectStage::Dying; }
  ObjectStage Stage() const { return stage_; }
  /// Lower for a scene object created earlier (its place in the engine's list, which keeps
  /// creation order as objects go).
  size_t CreationRank() const { return index_; }

 private:
  friend class Engine;
  friend class FileLoader;
  friend class LifecycleScheduler;
  friend class ObjectStore;
  explicit GameObject(Engine& engine) : engine_(&engine) {}
  static bool IsGone(const Component& c);

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // derived: activeSelf_ here and in every parent
  bool keepOnLoad_ = false;
  bool destroyRequested_ = false;
  ObjectStage stage_ = ObjectStage::Live;
  // Beside the stage, which each contact report checks with it: one cache line.
  std::vector<Component*> physicsReceivers_;
  size_t index_ = 0;  // place in the object store's list
  std::vector<ComponentPtr> components_;
};

}  // namespace tarn

#include "platform/scene/Component.h"

template <class T>
T& tarn::GameObject::AddComponent() {
  return static_cast<T&>(AddComponent(T::StaticKind()));
}
