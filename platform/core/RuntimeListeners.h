#pragma once
// RuntimeListeners<A...>: the run-time listeners of one event, in the order added.
// The event owns it through a shared_ptr and its connections observe it through weak
// ones, so it moves with the event and vanishes with it.
//
// Changes during a raise wait for the outermost raise to end: a listener added then is
// first called on the next raise, one removed then is not called again, and no function
// is moved or destroyed while it may be running.

#include <cassert>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/core/ReentrancyGuard.h"

namespace tarn {

template <class... A>
class RuntimeListeners final : public ListenerRegistry {
 public:
  using Listener = std::function<void(const A&...)>;

  ListenerId Add(Listener fn) {
    assert(fn && "an empty listener");
    const ListenerId id = ++lastId_;
    if (depth_ > 0) {
      pending_.push_back({id, std::move(fn), true});
      unsettled_ = true;
    } else {
      listeners_.push_back({id, std::move(fn), true});
    }
    return id;
  }
  void Remove(ListenerId id) override {
    for (auto* list : {&listeners_, &pending_})
      for (Entry& l : *list)
        if (l.id == id) l.alive = false;
    Changed();
  }
  void RemoveAll() {
    for (auto* list : {&listeners_, &pending_})
      for (Entry& l : *list) l.alive = false;
    Changed();
  }
  bool Contains(ListenerId id) const override {
    for (const auto* list : {&listeners_, &pending_})
      for (const Entry& l : *list)
        if (l.id == id) return l.alive;
    return false;
  }
  /// Listeners registered, including those added during a raise.
  size_t Count() const {
    size_t n = 0;
    for (const auto* list : {&listeners_, &pending_})
      for (const Entry& l : *list) n += l.alive ? 1 : 0;
    return n;
  }
  /// True when a raise would call no run-time listener.
  bool Empty() const { return listeners_.empty(); }
  bool Raising() const { return depth_ > 0; }

  /// One raise: `before()` (the authored listeners), then every listener registered when
  /// the raise began. `onFailure()` runs inside the catch block of a throwing listener.
  template <class Before, class OnFailure>
  void Raise(Before&& before, OnFailure&& onFailure, const A&... arg) {
    ReentrancyGuard raising(depth_);
    before();
    // Only Settle changes the vector, and it waits for the outermost raise, so the range
    // can be read once.
    for (Entry *l = listeners_.data(), *end = l + listeners_.size(); l != end; ++l) {
      if (!l->alive) continue;
      try {
        l->fn(arg...);
      } catch (...) {
        onFailure();
      }
    }
    if (raising.Outermost() && unsettled_) Settle();
  }

 private:
  struct Entry {
    ListenerId id = 0;
    Listener fn;
    bool alive = false;
  };

  void Changed() {
    unsettled_ = true;
    if (depth_ == 0) Settle();
  }

  void Settle() {
    // Destroying a removed listener runs its captures' destructors, which may remove
    // more listeners of this event: the guard defers those to the next round, and the
    // functions die only once both lists are consistent again.
    ReentrancyGuard settling(depth_);
    while (unsettled_) {
      unsettled_ = false;
      std::vector<Listener> dropped;
      size_t kept = 0;
      for (Entry& l : listeners_) {
        if (!l.alive) {
          dropped.push_back(std::exchange(l.fn, nullptr));
        } else if (&listeners_[kept++] != &l) {
          listeners_[kept - 1] = std::move(l);
        }
      }
      listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(kept), listeners_.end());
      for (Entry& l : pending_) {
        if (l.alive) {
          listeners_.push_back(std::move(l));
        } else {
          dropped.push_back(std::exchange(l.fn, nullptr));
        }
      }
      pending_.clear();
    }
  }

  std::vector<Entry> listeners_;
  std::vector<Entry> pending_;  ///< added during a raise
  ListenerId lastId_ = 0;
  int depth_ = 0;  ///< raises (and settles) in progress
  bool unsettled_ = false;
};

}  // namespace tarn
