#include "platform/core/Connection.h"

#include <utility>

namespace tarn {

Connection::Connection(Connection&& other) noexcept
    : registry_(std::move(other.registry_)), id_(std::exchange(other.id_, 0)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  Connection previous(std::move(other));
  std::swap(registry_, previous.registry_);
  std::swap(id_, previous.id_);
  return *this;  // `previous` now holds the old link and disconnects it
}

void Connection::Disconnect() {
  // Removing a listener destroys its function, whose captures may own this very
  // connection: take everything out of *this before the call, touch nothing after it.
  const std::shared_ptr<ListenerRegistry> registry = registry_.lock();
  const ListenerId id = std::exchange(id_, 0);
  registry_.reset();
  if (registry != nullptr) registry->Remove(id);
}

bool Connection::Connected() const {
  const std::shared_ptr<ListenerRegistry> registry = registry_.lock();
  return registry != nullptr && registry->Contains(id_);
}

ListenerId Connection::Release() {
  registry_.reset();
  return std::exchange(id_, 0);
}

}  // namespace tarn
