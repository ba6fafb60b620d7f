#pragma once
// Object: the common base of everything a handle can point at (scene objects,
// components, data assets). Identity lives in a handle slot owned by the engine;
// once the object is destroyed the slot's generation moves on and every handle
// to it reads as none.

#include <cstdint>
#include <string>

namespace tarn {

class Kind;
class Object;

/// One entry of the engine's handle table. `target` is null while the slot is free.
struct HandleSlot {
  Object* target = nullptr;
  uint32_t generation = 1;
};

class Object {
 public:
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// The root kind "Object".
  static const Kind& StaticKind();
  /// The reflected kind of this object (name, fields, operations).
  virtual const Kind& GetKind() const = 0;
  /// A readable name for logs and the trace: a scene object's path, "path:Kind" for
  /// a component, the file of a data asset.
  virtual std::string DebugName() const = 0;

  HandleSlot* Slot() const { return slot_; }
  uint32_t Generation() const { return generation_; }
  /// False once the engine has released the object (it is about to be deleted).
  bool Alive() const { return slot_ != nullptr && slot_->generation == generation_; }

 protected:
  Object() = default;

 private:
  friend class HandleTable;
  HandleSlot* slot_ = nullptr;
  uint32_t generation_ = 0;
};

}  // namespace tarn
