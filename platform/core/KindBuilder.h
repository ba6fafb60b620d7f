#pragma once
// KindBuilder<C>: the registration block of a kind, written beside its class:
//
//   TARN_DEFINE_KIND(LevelLoader) {
//     kind.Field("levelsData", &LevelLoader::levelsData)
//         .Field("text", &LevelLoader::text);
//   }
//
// Field(name, member)    an authored field (its default is the member's initialiser)
// Op<&C::Method>(name)   an operation wiring may call (no argument or one)
// RefusesNone(problem)   the last operation's reference argument cannot be none: an
//                        authored "arg": null is a problem of the file
// ChecksArg<F>()         a check of the last operation's authored constant argument, F
//                        returning the problem's text, empty when none: a function of
//                        the value, or a const method of the kind (asked of the target
//                        once every field of the file is read); the run time may still
//                        refuse what code passes
// Requires<R>()          objects with this kind also get a component of kind R
// Requires<R, D>()       ... of a kind that is-a R (R may be abstract), D when none is
// Check<&C::Method>(f)   problems of the authored instance (Method returns the text of
//                        one, empty when none, or a list of them), reported at field f
//                        by loading, --check and live edits
// Header(text)           debug panel header above the next field
// Menu(path)             editor add-component menu entry

#include <cassert>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Codec.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"
#include "platform/core/Kind.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace tarn {

namespace detail {

template <class F>
struct MethodTraits;
#define TARN_METHOD_TRAITS(QUALS)            \
  template <class X, class R>                \
  struct MethodTraits<R (X::*)() QUALS> {    \
    using Class = X;                         \
    static constexpr bool kHasParam = false; \
    using Param = void;                      \
  };                                         \
  template <class X, class R, class P>       \
  struct MethodTraits<R (X::*)(P) QUALS> {   \
    using Class = X;                         \
    static constexpr bool kHasParam = true;  \
    using Param = std::remove_cvref_t<P>;    \
  };
TARN_METHOD_TRAITS()
TARN_METHOD_TRAITS(const)
TARN_METHOD_TRAITS(noexcept)
TARN_METHOD_TRAITS(const noexcept)
#undef TARN_METHOD_TRAITS

template <class F>
struct FunctionParam;
template <class R, class P>
struct FunctionParam<R (*)(P)> {
  using Param = std::remove_cvref_t<P>;
};
template <class R, class P>
struct FunctionParam<R (*)(P) noexcept> {
  using Param = std::remove_cvref_t<P>;
};

// How a constant argument of parameter type P is kept: object pointers are kept as
// handles so that a destroyed target reads as none.
template <class P>
struct ConstantStorage {
  using Stored = P;
  static const P* Get(const Stored& s, P&) { return &s; }
};
template <class T>
struct ConstantStorage<T*> {
  using Stored = Handle<T>;
  static T* const* Get(const Stored& s, T*& cache) {
    cache = s.Get();
    return &cache;
  }
};

template <class P>
class TypedConstant final : public ConstantArg {
 public:
  using Storage = ConstantStorage<P>;
  typename Storage::Stored value{};

  const void* Get() override { return Storage::Get(value, cache_); }
  std::unique_ptr<ConstantArg> Clone() const override {
    auto c = std::make_unique<TypedConstant>();
    c->value = value;
    return c;
  }
  void Remap(const RemapTable& t) override { Codec<typename Storage::Stored>::Remap(value, t); }
  Json Encode() const override { return Codec<typename Storage::Stored>::Encode(value); }

 private:
  P cache_{};
};

template <class P>
std::unique_ptr<ConstantArg> DecodeConstant(const Json& j, DecodeContext& ctx) {
  auto c = std::make_unique<TypedConstant<P>>();
  Codec<typename ConstantStorage<P>::Stored>::Decode(j, c->value, ctx);
  return c;
}

template <class P>
std::string ParamTypeName() {
  return Codec<typename ConstantStorage<P>::Stored>::TypeName();
}

template <auto M>
void InvokeOperation(Object& target, const void* arg) {
  using Traits = MethodTraits<decltype(M)>;
  auto& self = static_cast<typename Traits::Class&>(target);
  if constexpr (Traits::kHasParam) {
    (self.*M)(*static_cast<const typename Traits::Param*>(arg));
  } else {
    (void)arg;
    (self.*M)();
  }
}

template <class B, class T>
class MemberField final : public FieldInfo {
 public:
  MemberField(std::string name, T B::*member)
      : FieldInfo(std::move(name), IsEventType(), ::tarn::HasReferences<T>::value),
        member_(member) {}

  std::string TypeName() const override { return Codec<T>::TypeName(); }
  void Decode(Object& target, const Json& value, DecodeContext& ctx) const override {
    Codec<T>::Decode(value, Get(target), ctx);
  }
  Json Encode(const Object& target) const override {
    return Codec<T>::Encode(static_cast<const B&>(target).*member_);
  }
  void Copy(const Object& from, Object& to) const override {
    Get(to) = static_cast<const B&>(from).*member_;
  }
  void Remap(Object& target, const RemapTable& table) const override {
    Codec<T>::Remap(Get(target), table);
  }
  void Bind(Object& owner, Engine* engine) const override {
    if constexpr (std::is_base_of_v<EventBase, T>) Get(owner).Bind(owner, Name(), engine);
  }

 private:
  static constexpr bool IsEventType() { return std::is_base_of_v<EventBase, T>; }
  T& Get(Object& o) const { return static_cast<B&>(o).*member_; }
  T B::*member_;
};

}  // namespace detail

template <class C>
class KindBuilder {
 public:
  /// Fills `kind` from C::Describe; called once, from C::StaticKind.
  // Whether C declares any contact or zone call itself or through a base below
  // Component; one that cannot be named from here counts as taking them.
  static constexpr bool TakesPhysicsCalls() {
    if constexpr (requires {
                    &C::OnCollisionEnter;
                    &C::OnCollisionStay;
                    &C::OnCollisionExit;
                    &C::OnTriggerEnter;
                    &C::OnTriggerStay;
                    &C::OnTriggerExit;
                  }) {
      using Contact = void (Component::*)(const Collision&);
      using Zone = void (Component::*)(Collider&);
      return !(std::is_same_v<decltype(&C::OnCollisionEnter), Contact> &&
               std::is_same_v<decltype(&C::OnCollisionStay), Contact> &&
               std::is_same_v<decltype(&C::OnCollisionExit), Contact> &&
               std::is_same_v<decltype(&C::OnTriggerEnter), Zone> &&
               std::is_same_v<decltype(&C::OnTriggerStay), Zone> &&
               std::is_same_v<decltype(&C::OnTriggerExit), Zone>);
    } else {
      return true;
    }
  }

  static void Build(Kind& kind) {
    if constexpr (std::is_base_of_v<Component, C>) {
      kind.category_ = KindCategory::Component;
      uint32_t mask = 0;
      if constexpr (!std::is_same_v<decltype(&C::Update), void (Component::*)()>)
        mask |= kOverridesUpdate;
      if constexpr (!std::is_same_v<decltype(&C::LateUpdate), void (Component::*)()>)
        mask |= kOverridesLateUpdate;
      if constexpr (!std::is_same_v<decltype(&C::FixedUpdate), void (Component::*)()>)
        mask |= kOverridesFixedUpdate;
      if constexpr (TakesPhysicsCalls()) mask |= kOverridesPhysicsCalls;
      kind.lifecycle_ = mask;
    } else if constexpr (std::is_base_of_v<DataAsset, C>) {
      kind.category_ = KindCategory::DataAsset;
    } else if constexpr (std::is_same_v<GameObject, C>) {
      kind.category_ = KindCategory::GameObject;
    }
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
      kind.factory_ = []() -> std::unique_ptr<Object> { return std::make_unique<C>(); };
      kind.construct_ = [](void* storage) -> Object* { return ::new (storage) C(); };
      kind.size_ = sizeof(C);
      kind.alignment_ = alignof(C);
    }
    KindBuilder builder(kind);
    C::Describe(builder);
  }

  template <class B, class T>
  requires std::is_base_of_v<B, C> KindBuilder& Field(std::string name, T B::*member) {
    auto field = std::make_unique<detail::MemberField<B, T>>(std::move(name), member);
    if (!pendingHeader_.empty()) field->SetHeader(std::exchange(pendingHeader_, {}));
    kind_.fields_.push_back(std::move(field));
    return *this;
  }

  template <auto M>
  KindBuilder& Op(std::string name) {
    using Traits = detail::MethodTraits<decltype(M)>;
    static_assert(
        std::is_base_of_v<typename Traits::Class, C> || std::is_same_v<typename Traits::Class, C>,
        "the operation must be a member of the kind or of a base");
    auto op = std::make_unique<OperationInfo>();
    op->name = std::move(name);
    op->owner = &kind_;
    op->invoke = &detail::InvokeOperation<M>;
    if constexpr (Traits::kHasParam) {
      using P = typename Traits::Param;
      op->paramType = TypeKeyOf<P>();
      op->paramTypeName = &detail::ParamTypeName<P>;
      op->decodeConstant = &detail::DecodeConstant<P>;
    }
    kind_.operations_.push_back(std::move(op));
    return *this;
  }

  /// The operation declared last takes a reference that cannot be none: an authored
  /// `"arg": null` for it is a problem of its file, `problem`.
  KindBuilder& RefusesNone(std::string problem) {
    assert(!kind_.operations_.empty() && kind_.operations_.back()->paramType != nullptr);
    kind_.operations_.back()->noneProblem = std::move(problem);
    return *this;
  }

  /// Checks the authored constant argument of the operation declared last: F is
  /// std::string(const P&) or a const method std::string (C::*)(const P&) const, P the
  /// operation's parameter type; it returns the problem's text, empty when none.
  template <auto F>
  KindBuilder& ChecksArg() {
    assert(!kind_.operations_.empty() && kind_.operations_.back()->paramType != nullptr);
    OperationInfo& op = *kind_.operations_.back();
    if constexpr (std::is_member_function_pointer_v<decltype(F)>) {
      using P = typename detail::MethodTraits<decltype(F)>::Param;
      assert(op.paramType == TypeKeyOf<P>());
      op.targetedConstantProblem = [](const Object& target, const void* arg) -> std::string {
        return (static_cast<const C&>(target).*F)(*static_cast<const P*>(arg));
      };
    } else {
      using P = typename detail::FunctionParam<decltype(F)>::Param;
      assert(op.paramType == TypeKeyOf<P>());
      op.constantProblem = [](const void* arg) -> std::string {
        return F(*static_cast<const P*>(arg));
      };
    }
    return *this;
  }

  /// Every object with a component of this kind also has one that is-a R: adding this
  /// kind adds a D where there is none (Engine::AddComponent).
  template <class R, class D = R>
  KindBuilder& Requires() {
    static_assert(std::is_base_of_v<Component, C>, "only component kinds require others");
    static_assert(std::is_base_of_v<Component, R> && std::is_base_of_v<R, D>,
                  "the default must be a component kind derived from the required one");
    static_assert(!std::is_abstract_v<D>, "the default kind must be concrete");
    kind_.requirements_.push_back({&R::StaticKind, &D::StaticKind});
    return *this;
  }

  template <auto M>
  KindBuilder& Check(std::string field) {
    using Result = std::invoke_result_t<decltype(M), const C&>;
    static_assert(
        std::is_same_v<Result, std::string> || std::is_same_v<Result, std::vector<std::string>>,
        "a check is a const method of the kind returning the problem's text, or "
        "the texts of several");
    kind_.checks_.push_back({std::move(field), [](const Object& o) {
                               Result found = (static_cast<const C&>(o).*M)();
                               if constexpr (std::is_same_v<Result, std::string>) {
                                 std::vector<std::string> out;
                                 if (!found.empty()) out.push_back(std::move(found));
                                 return out;
                               } else {
                                 return found;
                               }
                             }});
    return *this;
  }

  KindBuilder& Header(std::string header) {
    pendingHeader_ = std::move(header);
    return *this;
  }
  KindBuilder& Menu(std::string path) {
    kind_.menuPath_ = std::move(path);
    return *this;
  }

 private:
  explicit KindBuilder(Kind& kind) : kind_(kind) {}
  Kind& kind_;
  std::string pendingHeader_;
};

/// Enters a kind into the registry from a static object.
struct KindRegistrar {
  explicit KindRegistrar(const Kind& kind) { Registry::Global().Add(kind); }
};

}  // namespace tarn

#define TARN_KIND_STATIC_KIND_BODY(Self, NameString)                        \
  static ::tarn::Kind kind(NameString, &Super::StaticKind());               \
  static const bool built = (::tarn::KindBuilder<Self>::Build(kind), true); \
  (void)built;                                                              \
  return kind;

/// Defines the kind of a class declared with TARN_KIND, enters it in the registry,
/// and opens its registration block (the builder is called `kind`).
#define TARN_DEFINE_KIND(Self)                                                       \
  const ::tarn::Kind& Self::StaticKind() {                                           \
    TARN_KIND_STATIC_KIND_BODY(Self, #Self)                                          \
  }                                                                                  \
  static const ::tarn::KindRegistrar tarn_kind_registrar_##Self(Self::StaticKind()); \
  void Self::Describe([[maybe_unused]] ::tarn::KindBuilder<Self>& kind)

/// The same for a kind that is not placed itself (an abstract base): its class name
/// answers IsA, but it is not entered in the registry.
#define TARN_DEFINE_ABSTRACT_KIND(Self)     \
  const ::tarn::Kind& Self::StaticKind() {  \
    TARN_KIND_STATIC_KIND_BODY(Self, #Self) \
  }                                         \
  void Self::Describe([[maybe_unused]] ::tarn::KindBuilder<Self>& kind)
