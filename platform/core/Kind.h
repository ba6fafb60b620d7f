#pragma once
// Kind: the reflected description of a class of Objects — its class name, its base
// kind, how to create one, its authored fields, the operations wiring may call, and
// authoring metadata. Kinds register themselves beside their class (KindBuilder.h);
// the Registry finds them by class name.
//
// Sections: FieldInfo, OperationInfo, Requirement, Kind, Registry, TARN_KIND.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/core/RemapTable.h"
#include "platform/core/TypeKey.h"

namespace tarn {

class DecodeContext;
class Engine;
template <class C>
class KindBuilder;

// ---------------------------------------------------------------------------- FieldInfo

/// One authored field of a kind, applied to an Object of that kind (or derived).
class FieldInfo {
 public:
  FieldInfo(std::string name, bool isEvent, bool hasReferences)
      : name_(std::move(name)), isEvent_(isEvent), hasReferences_(hasReferences) {}
  virtual ~FieldInfo() = default;

  const std::string& Name() const { return name_; }
  /// "float", "list of Chapter", "reference to Text", ... (computed on demand: kinds may
  /// refer to each other, so nothing is asked of another kind while registering).
  virtual std::string TypeName() const = 0;
  bool IsEvent() const { return isEvent_; }
  /// Holds references (or listeners) that an instantiation must redirect.
  bool HasReferences() const { return hasReferences_; }
  /// Debug panel header shown above this field ("Settings", "Events"), may be empty.
  const std::string& Header() const { return header_; }
  void SetHeader(std::string header) { header_ = std::move(header); }

  virtual void Decode(Object& target, const Json& value, DecodeContext& ctx) const = 0;
  virtual Json Encode(const Object& target) const = 0;
  /// Copies the authored value (an event's authored listeners, not its run-time ones).
  virtual void Copy(const Object& from, Object& to) const = 0;
  virtual void Remap(Object& target, const RemapTable& table) const = 0;
  /// Events learn their owner and field name, for the trace and for error reports.
  virtual void Bind(Object&, Engine*) const {}

 private:
  std::string name_;
  std::string header_;
  bool isEvent_;
  bool hasReferences_;
};

// ------------------------------------------------------------------------ OperationInfo

/// A constant argument given in authored data for one listener; owns its value.
class ConstantArg {
 public:
  virtual ~ConstantArg() = default;
  /// Points at a value of the operation's parameter type, valid until the next call.
  virtual const void* Get() = 0;
  virtual std::unique_ptr<ConstantArg> Clone() const = 0;
  virtual void Remap(const RemapTable& table) = 0;
  virtual Json Encode() const = 0;
};

using OperationThunk = void (*)(Object& target, const void* arg);

/// An operation wiring may call: no argument or one.
struct OperationInfo {
  std::string name;
  const Kind* owner = nullptr;
  TypeKey paramType = nullptr;  ///< null when the operation takes no argument
  std::string (*paramTypeName)() = nullptr;
  OperationThunk invoke = nullptr;
  std::unique_ptr<ConstantArg> (*decodeConstant)(const Json&, DecodeContext&) = nullptr;
  /// The problem of an authored `"arg": null` for an operation whose reference argument
  /// cannot be none; empty where none is a value it takes.
  std::string noneProblem;
  /// The problem of an authored constant argument (`arg` points at a value of the
  /// parameter type), empty when it is fine; null when every value is.
  std::string (*constantProblem)(const void* arg) = nullptr;
  /// The same for a problem that depends on the target's own authored fields (an
  /// animator's controller): asked once every field of the file is read.
  std::string (*targetedConstantProblem)(const Object& target, const void* arg) = nullptr;
};

// -------------------------------------------------------------------------- Requirement

/// A component kind that must be on every object holding a component of the requiring
/// kind. `kind` may be abstract ("any collider"); `fallback` is the concrete kind added
/// when the object has no component that is-a `kind` (for a concrete `kind`, itself).
/// Both are reached through functions so that kinds may require each other.
struct Requirement {
  const Kind& (*kind)() = nullptr;
  const Kind& (*fallback)() = nullptr;
};

// --------------------------------------------------------------------------------- Kind

/// Lifecycle calls a kind overrides; the engine keeps per-frame lists only for those.
enum LifecycleMask : uint32_t {
  kOverridesUpdate = 1u << 0,
  kOverridesLateUpdate = 1u << 1,
  kOverridesFixedUpdate = 1u << 2,
  // Any of the contact and zone calls (OnCollisionEnter ... OnTriggerExit).
  kOverridesPhysicsCalls = 1u << 3,
};

enum class KindCategory { Other, GameObject, Component, DataAsset };

class Kind {
 public:
  Kind(std::string name, const Kind* base) : name_(std::move(name)), base_(base) {}
  Kind(const Kind&) = delete;
  Kind& operator=(const Kind&) = delete;

  std::string_view Name() const { return name_; }
  const Kind* Base() const { return base_; }
  KindCategory Category() const { return category_; }
  bool IsAbstract() const { return !factory_; }
  uint32_t Lifecycle() const { return lifecycle_; }
  /// Editor add-component menu path ("Tarn/Core/Actions/Delay Action"), may be empty.
  const std::string& MenuPath() const { return menuPath_; }

  /// This kind or one derived from it.
  bool IsA(const Kind& other) const;
  /// This kind or a base of it has the class name `name`.
  bool IsA(std::string_view name) const;

  /// A new default instance (authored defaults, no engine). Null for abstract kinds.
  std::unique_ptr<Object> Create() const { return factory_ ? factory_() : nullptr; }
  /// Constructs a default instance in `storage` (Size() bytes, Alignment()-aligned).
  /// Programmer error for abstract kinds.
  Object* Construct(void* storage) const { return construct_(storage); }
  size_t Size() const { return size_; }
  size_t Alignment() const { return alignment_; }

  /// The field `name` of this kind or of a base kind.
  const FieldInfo* FindField(std::string_view name) const;
  /// Every field, base kinds' first, each in declaration order (cached).
  const std::vector<const FieldInfo*>& AllFields() const;
  /// The fields that hold references or listeners (cached; instantiation remaps them).
  const std::vector<const FieldInfo*>& ReferenceFields() const;
  /// Fields declared by this kind itself.
  const std::vector<std::unique_ptr<FieldInfo>>& OwnFields() const { return fields_; }
  /// Operations called `name` (overloads differ by parameter), nearest kind first.
  std::vector<const OperationInfo*> FindOperations(std::string_view name) const;
  const std::vector<std::unique_ptr<OperationInfo>>& OwnOperations() const { return operations_; }
  /// Event fields of this kind and its bases (cached; used at every creation).
  const std::vector<const FieldInfo*>& EventFields() const;
  /// What this kind and its bases require, the base kinds' first (cached).
  const std::vector<Requirement>& AllRequirements() const;

  /// A check of an authored instance as a whole, after its fields are read: each problem
  /// is reported at `field`. None: the instance is fine.
  struct AuthoredCheck {
    std::string field;
    std::vector<std::string> (*check)(const Object&);
  };
  /// The checks of this kind and its bases, the base kinds' first (cached: read at every
  /// authored component and data asset).
  const std::vector<const AuthoredCheck*>& AllChecks() const;

 private:
  template <class C>
  friend class KindBuilder;

  std::string name_;
  const Kind* base_;
  KindCategory category_ = KindCategory::Other;
  uint32_t lifecycle_ = 0;
  std::unique_ptr<Object> (*factory_)() = nullptr;
  Object* (*construct_)(void*) = nullptr;
  size_t size_ = 0;
  size_t alignment_ = 0;
  std::vector<std::unique_ptr<FieldInfo>> fields_;
  std::vector<std::unique_ptr<OperationInfo>> operations_;
  std::vector<Requirement> requirements_;
  std::vector<AuthoredCheck> checks_;
  std::string menuPath_;
  // Derived from the kind chain on first use; the chain is fixed once registered.
  void CacheFields() const;
  mutable std::vector<const FieldInfo*> allFields_;
  mutable std::vector<const FieldInfo*> eventFields_;
  mutable std::vector<const FieldInfo*> referenceFields_;
  mutable std::vector<Requirement> allRequirements_;
  mutable std::vector<const AuthoredCheck*> allChecks_;
  mutable bool fieldsCached_ = false;
};

// ----------------------------------------------------------------------------- Registry

/// Kinds by class name. Process-wide because it is filled from static registration
/// objects before main and never changes afterwards: it is type metadata, like RTTI,
/// not game state.
class Registry {
 public:
  static Registry& Global();

  /// Programmer error (assert) to register two kinds with one name.
  void Add(const Kind& kind);
  const Kind* Find(std::string_view name) const;
  /// All kinds, sorted by name.
  std::vector<const Kind*> All() const;

 private:
  std::unordered_map<std::string, const Kind*> byName_;
};

/// The root kind "Object".
const Kind& ObjectKind();

}  // namespace tarn

// ---------------------------------------------------------------------------- TARN_KIND
// In the class body:      TARN_KIND(LevelLoader, Component)
// In the class's .cpp:    TARN_DEFINE_KIND(LevelLoader) { kind.Field(...).Op<...>(...); }
// Generic (template) kinds define everything in the header with TARN_KIND_TEMPLATE and
// are not entered in the registry; their class name still answers IsA.
#define TARN_KIND(Self, SuperKind)                       \
 public:                                                 \
  using Super = SuperKind;                               \
  static const ::tarn::Kind& StaticKind();               \
  const ::tarn::Kind& GetKind() const override {         \
    return StaticKind();                                 \
  }                                                      \
                                                         \
 private:                                                \
  friend class ::tarn::KindBuilder<Self>;                \
  static void Describe(::tarn::KindBuilder<Self>& kind); \
                                                         \
 public:
