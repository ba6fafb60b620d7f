#pragma once
// ObjectStore: owns one engine's scene objects and template prototypes, and every link
// between a parent and its children. Links are made and broken here and nowhere else;
// builds with assertions check the two ends of each link as it changes, and
// CheckInvariants checks the whole store.
//
// Invariants: a child's parent lists it exactly once; every listed child names that
// parent; no object is its own ancestor; parent and child are both prototypes or both
// not; nothing is linked into or out of a subtree that is being destroyed.

#include <memory>
#include <string>
#include <vector>

namespace tarn {

class GameObject;
class Transform;

class ObjectStore {
 public:
  ObjectStore() = default;
  ObjectStore(const ObjectStore&) = delete;
  ObjectStore& operator=(const ObjectStore&) = delete;
  /// Deletes what is left, without lifecycle calls (the engine has made them).
  ~ObjectStore();

  /// Takes ownership of a new object with no parent; scene objects keep creation order.
  GameObject& Adopt(std::unique_ptr<GameObject> object);
  /// Deletes an object that has no parent and no children left.
  void Delete(GameObject& object);

  /// Whether `child` may be moved under `parent` (null: made a root).
  bool MayLink(const Transform& child, const Transform* parent) const;
  /// Moves `child` under `parent` (null: a root), last among its children. A call that
  /// MayLink refuses is a programmer error.
  void Link(Transform& child, Transform* parent);

  /// Takes `child` off its parent, whatever stage either side is in: the last step of
  /// a destruction or a discarded load.
  void Detach(Transform& child);

  /// `root` and its descendants as they are now: parents first, siblings in order.
  static std::vector<GameObject*> Subtree(const GameObject& root);

  /// Scene objects (staged ones too) in creation order; null entries are gone ones.
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  /// Drops the gaps left by deleted objects once they are many.
  void Compact();

  /// A description of the first broken invariant; empty when the store is sound.
  std::string CheckInvariants() const;

 private:
  static std::string CheckLinks(const GameObject& object);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> prototypes_;
  size_t gaps_ = 0;
};

}  // namespace tarn
