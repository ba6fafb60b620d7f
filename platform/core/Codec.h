#pragma once
// Codec<T>: how a value of type T is read from authored JSON, written to the trace,
// and redirected when a hierarchy is copied. Floats are written as the shortest decimal
// that reads back as the same float (FloatJson). One specialisation per supported type:
//   static std::string TypeName();
//   static void Decode(const Json&, T& out, DecodeContext&);   // reports problems
//   static Json Encode(const T&);
//   static void Remap(T&, const RemapTable&);                   // references only
// Supported: bool, int, float, std::string, registered enums, the math value types,
// std::vector<T>, records (types with a RecordTraits specialisation), Handle<T>.

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Article.h"
#include "platform/core/DecodeContext.h"
#include "platform/core/EnumTraits.h"
#include "platform/core/FloatText.h"
#include "platform/core/Handle.h"
#include "platform/core/Json.h"
#include "platform/core/Kind.h"
#include "platform/core/QuotedText.h"
#include "platform/core/RefusedFields.h"
#include "platform/core/RemapTable.h"
#include "platform/math/Color.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace tarn {

template <class T, class Enable = void>
struct Codec;

/// True for types that only hold plain values (nothing to remap).
template <class T>
struct PlainCodec {
  static void Remap(T&, const RemapTable&) {}
};

template <>
struct Codec<bool> : PlainCodec<bool> {
  static std::string TypeName() { return "bool"; }
  static void Decode(const Json& j, bool& out, DecodeContext& ctx) {
    if (!j.is_boolean()) return ctx.Problem("expected a bool, got " + DescribeJson(j));
    out = j.get<bool>();
  }
  static Json Encode(bool v) { return v; }
};

namespace detail {
/// An integer JSON number as int64, or nothing for an unsigned one above its range.
std::optional<int64_t> Int64Of(const Json& j);
/// A JSON number that is a whole number in the range of int64 (`3` or `3.0`), or nothing.
std::optional<int64_t> WholeNumberOf(const Json& j);
/// Whether `v` is a value of the integer type U.
template <class U>
constexpr bool Fits(int64_t v) {
  if constexpr (std::is_signed_v<U>)
    return v >= static_cast<int64_t>(std::numeric_limits<U>::min()) &&
           v <= static_cast<int64_t>(std::numeric_limits<U>::max());
  else
    return v >= 0 &&
           static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<U>::max());
}
/// Reads a finite number that fits a float; otherwise reports a problem and keeps `out`.
bool DecodeFloat(const Json& j, float& out, DecodeContext& ctx);
}  // namespace detail

template <>
struct Codec<int> : PlainCodec<int> {
  static std::string TypeName() { return "int"; }
  static void Decode(const Json& j, int& out, DecodeContext& ctx);
  static Json Encode(int v) { return v; }
};

template <>
struct Codec<float> : PlainCodec<float> {
  static std::string TypeName() { return "float"; }
  static void Decode(const Json& j, float& out, DecodeContext& ctx) {
    detail::DecodeFloat(j, out, ctx);
  }
  static Json Encode(float v) { return FloatJson(v); }
};

template <>
struct Codec<std::string> : PlainCodec<std::string> {
  static std::string TypeName() { return "string"; }
  static void Decode(const Json& j, std::string& out, DecodeContext& ctx) {
    if (!j.is_string()) return ctx.Problem("expected a string, got " + DescribeJson(j));
    out = j.get<std::string>();
  }
  static Json Encode(const std::string& v) { return v; }
};

template <RegisteredEnum E>
struct Codec<E> : PlainCodec<E> {
  static std::string TypeName() { return std::string(EnumTraits<E>::kName); }
  static void Decode(const Json& j, E& out, DecodeContext& ctx) {
    if (j.is_string()) {
      if (auto v = EnumFromName<E>(j.get<std::string>())) {
        out = *v;
        return;
      }
      return ctx.Problem("unknown member " + Quoted(j.get<std::string>()) + " of " + TypeName() +
                         " (members: " + MemberList() + ")");
    }
    // A member's number is read as an int is: 2.0 is 2.
    if (j.is_number()) {
      using U = std::underlying_type_t<E>;
      const auto v = detail::WholeNumberOf(j);
      if (v && detail::Fits<U>(*v) && IsEnumMember(static_cast<E>(static_cast<U>(*v)))) {
        out = static_cast<E>(static_cast<U>(*v));
        return;
      }
      return ctx.Problem(j.dump() + " is not a member of " + TypeName() +
                         " (members: " + MemberList() + ")");
    }
    ctx.Problem("expected a member name or number of " + TypeName() + ", got " + DescribeJson(j));
  }
  // Values outside the members travel unchanged, so the trace shows their number.
  static Json Encode(E v) {
    if (auto name = EnumName(v)) return std::string(*name);
    return static_cast<int64_t>(v);
  }
  static std::string MemberList() {
    std::string list;
    for (const auto& [name, value] : EnumTraits<E>::kMembers) {
      if (!list.empty()) list += ", ";
      list += name;
    }
    return list;
  }
};

namespace detail {
// Reads an array of `minimum` to `n` numbers that fit a float; each element that is none is
// a problem at its own path.
bool DecodeFloats(const Json& j, float* out, size_t n, size_t minimum, const char* what,
                  DecodeContext& ctx);
}  // namespace detail

template <>
struct Codec<Vector2> : PlainCodec<Vector2> {
  static std::string TypeName() { return "Vector2"; }
  static void Decode(const Json& j, Vector2& out, DecodeContext& ctx) {
    float v[2];
    if (detail::DecodeFloats(j, v, 2, 2, "[x, y]", ctx)) out = {v[0], v[1]};
  }
  static Json Encode(Vector2 v) { return Json::array({FloatJson(v.x), FloatJson(v.y)}); }
};

template <>
struct Codec<Vector3> : PlainCodec<Vector3> {
  static std::string TypeName() { return "Vector3"; }
  static void Decode(const Json& j, Vector3& out, DecodeContext& ctx) {
    float v[3];
    if (detail::DecodeFloats(j, v, 3, 3, "[x, y, z]", ctx)) out = {v[0], v[1], v[2]};
  }
  static Json Encode(Vector3 v) {
    return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
  }
};

/// Authored as Euler degrees [x, y, z] or as a quaternion [x, y, z, w].
template <>
struct Codec<Quaternion> : PlainCodec<Quaternion> {
  static std::string TypeName() { return "Quaternion"; }
  static void Decode(const Json& j, Quaternion& out, DecodeContext& ctx);
  static Json Encode(Quaternion q);
};

/// Authored as [r, g, b] or [r, g, b, a], components from 0 to 1 (a component outside is a
/// problem at its own path).
template <>
struct Codec<Color> : PlainCodec<Color> {
  static std::string TypeName() { return "Color"; }
  static void Decode(const Json& j, Color& out, DecodeContext& ctx);
  static Json Encode(Color c) {
    return Json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
  }
};

template <>
struct Codec<Rect> : PlainCodec<Rect> {
  static std::string TypeName() { return "Rect"; }
  static void Decode(const Json& j, Rect& out, DecodeContext& ctx) {
    float v[4];
    if (detail::DecodeFloats(j, v, 4, 4, "[x, y, width, height]", ctx))
      out = {v[0], v[1], v[2], v[3]};
  }
  static Json Encode(Rect r) {
    return Json::array({FloatJson(r.x), FloatJson(r.y), FloatJson(r.width), FloatJson(r.height)});
  }
};

/// Authored as a bit mask number or as a list of layer numbers.
template <>
struct Codec<LayerMask> : PlainCodec<LayerMask> {
  static std::string TypeName() { return "LayerMask"; }
  static void Decode(const Json& j, LayerMask& out, DecodeContext& ctx);
  static Json Encode(LayerMask m) { return m.value; }
};

template <class T>
struct Codec<std::vector<T>> {
  static std::string TypeName() { return "list of " + Codec<T>::TypeName(); }
  static void Decode(const Json& j, std::vector<T>& out, DecodeContext& ctx) {
    if (!j.is_array()) return ctx.Problem("expected a list, got " + DescribeJson(j));
    // Elements keep their addresses once decoded: deferred references write into them.
    out.clear();
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      PathSegment at(ctx, i);
      Codec<T>::Decode(j[i], out.emplace_back(), ctx);
    }
  }
  static Json Encode(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(Codec<T>::Encode(e));
    return a;
  }
  static void Remap(std::vector<T>& v, const RemapTable& t) {
    for (auto& e : v) Codec<T>::Remap(e, t);
  }
};

/// A record: a plain struct with named fields, authored as a JSON object. It declares
///   static constexpr std::string_view kRecordName = "Chapter";
///   static void DescribeRecord(RecordBuilder<Chapter>&);
template <class R>
class RecordBuilder;

template <class R>
concept Record = requires(RecordBuilder<R>& b) {
  R::kRecordName;
  R::DescribeRecord(b);
};

template <class R>
class RecordField {
 public:
  explicit RecordField(std::string name) : name_(std::move(name)) {}
  virtual ~RecordField() = default;
  const std::string& Name() const { return name_; }
  /// Whether authored data must give it (else it keeps the record's default).
  bool Required() const { return required_; }
  void SetRequired() { required_ = true; }
  virtual void Decode(const Json& j, R& r, DecodeContext& ctx) const = 0;
  virtual Json Encode(const R& r) const = 0;
  virtual void Remap(R& r, const RemapTable& t) const = 0;

 private:
  std::string name_;
  bool required_ = false;
};

template <class R>
class RecordBuilder {
 public:
  template <class T>
  RecordBuilder& Field(std::string name, T R::*member) {
    struct Member final : RecordField<R> {
      Member(std::string n, T R::*m) : RecordField<R>(std::move(n)), m_(m) {}
      void Decode(const Json& j, R& r, DecodeContext& ctx) const override {
        Codec<T>::Decode(j, r.*m_, ctx);
      }
      Json Encode(const R& r) const override { return Codec<T>::Encode(r.*m_); }
      void Remap(R& r, const RemapTable& t) const override { Codec<T>::Remap(r.*m_, t); }
      T R::*m_;
    };
    fields_.push_back(std::make_unique<Member>(std::move(name), member));
    return *this;
  }
  /// The field declared last must be given in authored data.
  RecordBuilder& Required() {
    fields_.back()->SetRequired();
    return *this;
  }
  const std::vector<std::unique_ptr<RecordField<R>>>& Fields() const { return fields_; }

 private:
  std::vector<std::unique_ptr<RecordField<R>>> fields_;
};

template <Record R>
struct Codec<R> {
  static const RecordBuilder<R>& Describe() {
    static const RecordBuilder<R> fields = [] {
      RecordBuilder<R> b;
      R::DescribeRecord(b);
      return b;
    }();
    return fields;
  }
  static std::string TypeName() { return std::string(R::kRecordName); }
  static void Decode(const Json& j, R& out, DecodeContext& ctx) {
    if (!j.is_object()) {
      ctx.Problem("expected " + WithArticle(TypeName()) + " object, got " + DescribeJson(j));
      // None of its fields were read: checks must not judge the defaults.
      for (const auto& f : Describe().Fields()) Refuse(out, f->Name());
      return;
    }
    for (const auto& [key, value] : j.items()) {
      const RecordField<R>* field = nullptr;
      for (const auto& f : Describe().Fields())
        if (f->Name() == key) field = f.get();
      PathSegment at(ctx, key);
      if (field == nullptr) {
        ctx.Problem("unknown field " + Quoted(key) + " of " + TypeName());
        continue;
      }
      const size_t before = ctx.Reported();
      field->Decode(value, out, ctx);
      if (ctx.Reported() != before) Refuse(out, field->Name());
    }
    for (const auto& f : Describe().Fields())
      if (f->Required() && !j.contains(f->Name())) {
        ctx.Problem(WithArticle(TypeName()) + " needs \"" + f->Name() + "\"");
        Refuse(out, f->Name());
      }
  }
  static Json Encode(const R& r) {
    Json o = Json::object();
    for (const auto& f : Describe().Fields()) o[f->Name()] = f->Encode(r);
    return o;
  }
  static void Remap(R& r, const RemapTable& t) {
    for (const auto& f : Describe().Fields()) f->Remap(r, t);
  }

 private:
  static void Refuse(R& r, std::string_view field) {
    if constexpr (requires { r.refused.Add(field); }) r.refused.Add(field);
  }
};

template <class T>
requires std::is_base_of_v<Object, T>
struct Codec<Handle<T>> {
  static std::string TypeName() { return "reference to " + std::string(T::StaticKind().Name()); }
  static void Decode(const Json& j, Handle<T>& out, DecodeContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string())
      return ctx.Problem("expected a reference string or null, got " + DescribeJson(j));
    Handle<T>* target = &out;
    ctx.Reference(j.get<std::string>(), T::StaticKind(),
                  [target](Object* o) { *target = Handle<T>(static_cast<T*>(o)); });
  }
  static Json Encode(const Handle<T>& h) {
    if (T* t = h.Get()) return t->DebugName();
    return nullptr;
  }
  static void Remap(Handle<T>& h, const RemapTable& table) {
    if (Object* o = h.Get()) h = Handle<T>(static_cast<T*>(table.Map(o)));
  }
};

/// Plain pointers to objects are the argument type of events such as ObjectEvent. They
/// are only written (for the trace), never read from authored data: an authored
/// constant for a pointer parameter is kept as a handle (see KindBuilder).
template <class T>
requires std::is_base_of_v<Object, T>
struct Codec<T*> : PlainCodec<T*> {
  static std::string TypeName() { return "reference to " + std::string(T::StaticKind().Name()); }
  static void Decode(const Json&, T*&, DecodeContext& ctx) {
    ctx.Problem(WithArticle(TypeName()) + " cannot be authored here");
  }
  static Json Encode(const T* object) {
    if (object != nullptr && object->Alive()) return object->DebugName();
    return nullptr;
  }
};

/// Whether values of T hold references that an instantiation must redirect.
template <class T>
struct HasReferences : std::bool_constant<!std::is_base_of_v<PlainCodec<T>, Codec<T>>> {};
template <class T>
struct HasReferences<std::vector<T>> : HasReferences<T> {};

}  // namespace tarn
