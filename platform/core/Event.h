#pragma once
// Event<> and Event<T>: serialized multicast events. Authored listeners come from
// scene data (a target, an operation bound once at load, an optional constant);
// run-time listeners are functions added and removed by code. Raising calls the
// authored listeners in wiring order, then the run-time ones in the order added.
//
// Safe inside a listener: adding or removing listeners (an added one is first called
// on the next raise), raising this or other events, destroying objects (destruction
// waits for the end of the frame). A listener whose target is destroyed is skipped.
// An exception from a listener is logged with the target named; the rest still run.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Codec.h"
#include "platform/core/Handle.h"
#include "platform/core/Kind.h"

namespace tarn {

class Engine;

/// Identifies one run-time listener, for RemoveListener.
using ListenerId = uint64_t;

class EventBase {
 public:
  struct AuthoredListener {
    Handle<Object> target;
    OperationThunk invoke = nullptr;  ///< the operation's thunk, kept here for the raise
    const OperationInfo* operation = nullptr;
    std::unique_ptr<ConstantArg> constant;  ///< null: the event's own argument is passed
  };

  /// Number of authored listeners (run-time ones not counted).
  size_t AuthoredCount() const { return authored_.size(); }
  const std::vector<AuthoredListener>& Authored() const { return authored_; }
  /// Adds an authored listener as the loader does. Programmer error if `op` does not
  /// fit this event (the loader checks that before).
  void AddAuthored(Object& target, const OperationInfo& op,
                   std::unique_ptr<ConstantArg> constant = nullptr);

  /// Called once when the owning object is created by an engine.
  void Bind(Object& owner, const std::string& field, Engine* engine);
  Object* Owner() const { return owner_; }
  const std::string* FieldName() const { return field_; }

 protected:
  EventBase() = default;
  EventBase(const EventBase& other) { CopyAuthored(other); }
  EventBase& operator=(const EventBase& other) {
    if (this != &other) CopyAuthored(other);
    return *this;
  }
  ~EventBase() = default;

  bool Tracing() const { return traceFlag_ != nullptr && *traceFlag_; }
  void TraceRaise(const Json* arg) const;
  void CallAuthored(const void* arg) {
    // Authored listeners change only when an event is loaded or assigned, never during a
    // raise, so the range can be read once.
    for (AuthoredListener *l = authored_.data(), *end = l + authored_.size(); l != end; ++l) {
      Object* target = l->target.Get();
      if (target == nullptr) continue;
      try {
        l->invoke(*target, l->constant ? l->constant->Get() : arg);
      } catch (...) {
        ReportListenerFailure(*target, *l);
      }
    }
  }
  void ReportListenerFailure(Object& target, const AuthoredListener& listener) const;
  void ReportRuntimeFailure(std::exception_ptr error) const;
  void CopyAuthored(const EventBase& other);
  void RemapAuthored(const RemapTable& table);
  Json EncodeAuthored() const;
  void DecodeAuthored(const Json& value, TypeKey argType, const std::string& argTypeName,
                      DecodeContext& ctx);

  std::vector<AuthoredListener> authored_;
  Object* owner_ = nullptr;
  const std::string* field_ = nullptr;
  Engine* engine_ = nullptr;
  const bool* traceFlag_ = nullptr;

  template <class T, class E>
  friend struct Codec;
};

template <class... A>
class Event : public EventBase {
  static_assert(sizeof...(A) <= 1, "an event passes no argument or one");

 public:
  using Listener = std::function<void(const A&...)>;
  /// The Event<...> a named event type (class Vector3Event : public Event<Vector3>) is.
  using EventType = Event<A...>;

  Event() = default;
  /// Copies the authored listeners only; run-time listeners belong to their adder.
  Event(const Event& other) : EventBase(other) {}
  Event& operator=(const Event& other) {
    EventBase::operator=(other);
    return *this;
  }

  ListenerId AddListener(Listener fn) {
    const ListenerId id = ++lastId_;
    if (depth_ > 0) {
      pending_.push_back({id, std::move(fn), true});
      unsettled_ = true;
    } else {
      runtime_.push_back({id, std::move(fn), true});
    }
    return id;
  }
  void RemoveListener(ListenerId id) {
    for (auto& l : runtime_)
      if (l.id == id) l.alive = false;
    std::erase_if(pending_, [id](const RuntimeListener& l) { return l.id == id; });
    unsettled_ = true;
    if (depth_ == 0) Settle();
  }
  /// Removes every run-time listener; the authored ones stay.
  void RemoveAllListeners() {
    for (auto& l : runtime_) l.alive = false;
    pending_.clear();
    unsettled_ = true;
    if (depth_ == 0) Settle();
  }
  size_t RuntimeCount() const {
    size_t n = pending_.size();
    for (const auto& l : runtime_) n += l.alive ? 1 : 0;
    return n;
  }

  /// Raises the event: calls every listener synchronously.
  void Invoke(const A&... arg) {
    if (Tracing()) {
      if constexpr (sizeof...(A) == 1) {
        const Json encoded = (Codec<std::remove_cvref_t<A>>::Encode(arg), ...);
        TraceRaise(&encoded);
      } else {
        TraceRaise(nullptr);
      }
    }
    const void* argument = nullptr;
    if constexpr (sizeof...(A) == 1) ((argument = static_cast<const void*>(&arg)), ...);
    // Without run-time listeners nothing needs the nesting bookkeeping: one added by an
    // authored listener lands in runtime_ and is first called on the next raise.
    if (runtime_.empty()) {
      CallAuthored(argument);
      return;
    }
    ++depth_;
    CallAuthored(argument);
    for (size_t i = 0; i < runtime_.size(); ++i) {
      if (!runtime_[i].alive) continue;
      try {
        runtime_[i].fn(arg...);
      } catch (...) {
        ReportRuntimeFailure(std::current_exception());
      }
    }
    if (--depth_ == 0 && unsettled_) Settle();
  }

 private:
  struct RuntimeListener {
    ListenerId id;
    Listener fn;
    bool alive;
  };

  // Removal and addition during a raise are applied once the outermost raise ends, so
  // the function being called is never moved or destroyed under its own feet.
  void Settle() {
    std::erase_if(runtime_, [](const RuntimeListener& l) { return !l.alive; });
    for (auto& l : pending_) runtime_.push_back(std::move(l));
    pending_.clear();
    unsettled_ = false;
  }

  std::vector<RuntimeListener> runtime_;
  std::vector<RuntimeListener> pending_;
  ListenerId lastId_ = 0;
  int depth_ = 0;
  bool unsettled_ = false;
};

/// An event field in authored data: a list of listeners,
/// [{"target": "#player:Kind", "call": "Operation", "arg": constant?}, ...].
template <class... A>
struct Codec<Event<A...>> {
  static std::string TypeName() {
    if constexpr (sizeof...(A) == 1) {
      return "event of " + (Codec<std::remove_cvref_t<A>>::TypeName(), ...);
    } else {
      return "event";
    }
  }
  static void Decode(const Json& j, Event<A...>& out, DecodeContext& ctx) {
    if constexpr (sizeof...(A) == 1) {
      out.DecodeAuthored(j, TypeKeyOf<A...>(), (Codec<std::remove_cvref_t<A>>::TypeName(), ...),
                         ctx);
    } else {
      out.DecodeAuthored(j, nullptr, {}, ctx);
    }
  }
  static Json Encode(const Event<A...>& e) { return e.EncodeAuthored(); }
  static void Remap(Event<A...>& e, const RemapTable& t) { e.RemapAuthored(t); }
};

/// Named event types (class SwipeDirectionEvent : public Event<SwipeDirection> {}) read
/// and write like the event they derive from.
template <class E>
requires(std::is_base_of_v<EventBase, E> &&
         !std::is_same_v<E, typename E::EventType>) struct Codec<E> : Codec<typename E::EventType> {
};

}  // namespace tarn
