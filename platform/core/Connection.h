#pragma once
// Connection: the link between an event and one run-time listener, returned by
// AddListener. Disconnecting it, or destroying it, removes the listener, so a subscriber
// that owns its connections is never called after it died. Either side may go first:
// once the event is destroyed the connection reads as disconnected and does nothing.
//
//   connection_ = health.onChanged.AddListener([this](float hp) { Show(hp); });
//   ...                                   // removed when the subscriber (and connection_) dies
//   event.AddListener(fn).Release();      // kept on purpose for the event's whole life

#include <cstdint>
#include <memory>

namespace tarn {

/// Identifies one run-time listener of an event, for RemoveListener. Never 0.
using ListenerId = uint64_t;

/// What a connection needs of an event's run-time listeners (implemented by
/// RuntimeListeners, which the event owns and connections only observe).
class ListenerRegistry {
 public:
  virtual ~ListenerRegistry() = default;
  /// Removes the listener; during a raise it is not called again. No effect if gone.
  virtual void Remove(ListenerId id) = 0;
  /// True while the listener is registered (including one added during a raise).
  virtual bool Contains(ListenerId id) const = 0;
};

class Connection {
 public:
  /// Empty: not connected to anything.
  Connection() = default;
  Connection(std::weak_ptr<ListenerRegistry> registry, ListenerId id)
      : registry_(std::move(registry)), id_(id) {}
  /// The moved-from connection is left empty; its destruction removes nothing.
  Connection(Connection&& other) noexcept;
  /// Disconnects what this connection held, then takes over `other`'s link.
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  /// Removes the listener now: during a raise (even from the listener itself) it is not
  /// called again. No effect when already disconnected or the event is gone.
  void Disconnect();
  /// False once disconnected, released, removed through RemoveListener or
  /// RemoveAllListeners, or when the event has been destroyed.
  bool Connected() const;
  /// Keeps the listener for the rest of the event's life and empties this connection.
  /// Returns the listener's id: RemoveListener still removes it.
  ListenerId Release();

 private:
  std::weak_ptr<ListenerRegistry> registry_;
  ListenerId id_ = 0;
};

}  // namespace tarn
