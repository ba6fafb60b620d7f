#pragma once
// Event<> and Event<T>: serialized multicast events. Authored listeners come from
// scene data (a target, an operation bound once at load, an optional constant);
// run-time listeners are functions added by code, each held by the Connection that
// AddListener returns. Raising calls the authored listeners in wiring order, then the
// run-time ones in the order added.
//
// Safe inside a listener: adding or removing listeners (an added one is first called
// on the next raise, a removed one is not called again), raising this or other events,
// destroying objects (destruction waits for the end of the frame). A listener whose
// target is destroyed is skipped.
//
// A listener that throws does not stop the others. An event bound to an engine logs the
// exception with its owner or the listener's target named. An unbound one (in a record
// or a list, or made by code) has nobody to log to: once every listener has run it
// rethrows the first exception to the raiser, whose own engine boundary logs it.
//
// Copying an event copies its authored listeners only: run-time ones belong to whoever
// added them. Moving one carries both, and its connections follow it.

#include <cassert>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Codec.h"
#include "platform/core/Connection.h"
#include "platform/core/Handle.h"
#include "platform/core/Kind.h"
#include "platform/core/RaiseNesting.h"
#include "platform/core/RuntimeListeners.h"

namespace tarn {

class Engine;

class EventBase {
 public:
  /// Raises of bound events nest at most this deep: listeners that raise their own event
  /// again would else recurse until the stack runs out.
  static constexpr int kMaxNesting = 200;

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
  // A move carries the listeners, not the binding: that belongs to the owner.
  EventBase(EventBase&& other) noexcept : authored_(std::move(other.authored_)) {
    other.authored_.clear();
  }
  EventBase& operator=(EventBase&& other) noexcept {
    if (this != &other) {
      authored_ = std::move(other.authored_);
      other.authored_.clear();
    }
    return *this;
  }
  ~EventBase() = default;

  // Enters a raise; false when it is refused: too deep, or in a chain already cut.
  bool EnterRaise() const {
    if (nesting_ == nullptr) return true;
    if (nesting_->cut || nesting_->depth >= kMaxNesting) return RefuseRaise();
    ++nesting_->depth;
    return true;
  }
  void LeaveRaise() const {
    if (nesting_ != nullptr && --nesting_->depth == 0) nesting_->cut = false;
  }
  bool RefuseRaise() const;
  // The owner's object path (a component's object), or its name; empty when unbound.
  std::string OwnerPath() const;
  // Leaves the raise however it ends.
  struct RaiseScope {
    const EventBase& event;
    ~RaiseScope() { event.LeaveRaise(); }
  };

  bool Tracing() const { return traceFlag_ != nullptr && *traceFlag_; }
  void TraceRaise(const Json* arg) const;
  void CallAuthored(const void* arg, std::exception_ptr& firstError) {
    // Authored listeners change only when an event is loaded or assigned, never during a
    // raise, so the range can be read once.
    for (AuthoredListener *l = authored_.data(), *end = l + authored_.size(); l != end; ++l) {
      Object* target = l->target.Get();
      if (target == nullptr) continue;
      try {
        l->invoke(*target, l->constant ? l->constant->Get() : arg);
      } catch (...) {
        ReportListenerFailure(*target, *l, firstError);
      }
    }
  }
  // Called inside the catch block of a throwing listener: a bound event logs the
  // exception, an unbound one keeps the first for Invoke to rethrow.
  void ReportListenerFailure(Object& target, const AuthoredListener& listener,
                             std::exception_ptr& firstError) const;
  void ReportRuntimeFailure(std::exception_ptr& firstError) const;
  bool KeepForRaiser(std::exception_ptr& firstError) const;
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
  RaiseNesting* nesting_ = nullptr;  // the engine's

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

  // Moving during a raise would pull the listener lists from under it.
  Event(Event&& other) noexcept : EventBase(std::move(other)), runtime_(std::move(other.runtime_)) {
    assert(runtime_ == nullptr || !runtime_->Raising());
  }
  /// Takes `other`'s listeners; this event's own run-time listeners are dropped (their
  /// connections read as disconnected).
  Event& operator=(Event&& other) noexcept {
    assert(!Raising() && !other.Raising());
    EventBase::operator=(std::move(other));
    if (this != &other) runtime_ = std::move(other.runtime_);
    return *this;
  }
  ~Event() = default;

  /// Adds a run-time listener, called on every raise until the returned connection is
  /// disconnected or destroyed (Release() keeps it for the event's life).
  [[nodiscard]] Connection AddListener(Listener fn) {
    if (runtime_ == nullptr) runtime_ = std::make_shared<RuntimeListeners<A...>>();
    const ListenerId id = runtime_->Add(std::move(fn));
    return Connection(runtime_, id);
  }
  /// Removes one run-time listener (a released one, or one a connection still holds).
  void RemoveListener(ListenerId id) {
    if (runtime_ != nullptr) runtime_->Remove(id);
  }
  /// Removes every run-time listener; the authored ones stay.
  void RemoveAllListeners() {
    if (runtime_ != nullptr) runtime_->RemoveAll();
  }
  size_t RuntimeCount() const { return runtime_ != nullptr ? runtime_->Count() : 0; }

  /// Raises the event: calls every listener synchronously.
  void Invoke(const A&... arg) {
    if (!EnterRaise()) return;
    const RaiseScope scope{*this};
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
    std::exception_ptr firstError;
    // Without run-time listeners nothing needs the nesting bookkeeping: one added by an
    // authored listener is first called on the next raise.
    if (runtime_ == nullptr || runtime_->Empty()) {
      CallAuthored(argument, firstError);
    } else {
      runtime_->Raise([&] { CallAuthored(argument, firstError); },
                      [&] { ReportRuntimeFailure(firstError); }, arg...);
    }
    if (firstError) std::rethrow_exception(firstError);
  }

 private:
  bool Raising() const { return runtime_ != nullptr && runtime_->Raising(); }

  std::shared_ptr<RuntimeListeners<A...>> runtime_;  ///< null until the first AddListener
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
